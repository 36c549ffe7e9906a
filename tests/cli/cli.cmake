# The command-line tests run the built velmora-abo.
if(TARGET velmora-abo)
    foreach(test test_cli test_cli_okno test_cli_okno_castky test_cli_tisk test_tisk_okno)
        if(TARGET ${test})
            add_dependencies(${test} velmora-abo)
            target_compile_definitions(${test} PRIVATE VELMORA_ABO="$<TARGET_FILE:velmora-abo>")
        endif()
    endforeach()
endif()
