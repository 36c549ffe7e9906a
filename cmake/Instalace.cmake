# What `cmake --install` puts where (GNU layout: bin, share/applications,
# share/icons/hicolor, share/metainfo), and the Debian package built from it.
include(GNUInstallDirs)

install(TARGETS VelmoraFIO velmora-abo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET velmora-abo-tisk)
    # velmora-abo runs it from ../libexec/velmora-fio for `print`.
    install(TARGETS velmora-abo-tisk RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/velmora-fio)
endif()

set(VELMORA_ID cz.velmora.VelmoraFIO)
install(FILES ${PROJECT_SOURCE_DIR}/data/${VELMORA_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The release the metainfo names is the project's version; the date is that
# of the version's release.
set(VELMORA_DATUM_VYDANI 2026-12-14)
configure_file(${PROJECT_SOURCE_DIR}/data/${VELMORA_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/generated/${VELMORA_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/generated/${VELMORA_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${PROJECT_SOURCE_DIR}/data/ikony/${VELMORA_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(n IN LISTS VELMORA_VELIKOSTI_IKON)
    install(FILES ${PROJECT_SOURCE_DIR}/data/ikony/${n}x${n}/${VELMORA_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${n}x${n}/apps)
endforeach()

# The example order files the help names.
file(GLOB velmora_priklady CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*)
install(FILES ${velmora_priklady} DESTINATION ${VELMORA_SLOZKA_PRIKLADU})

# Qt's Czech texts: a Linux system has them in its Qt translations folder
# (Debian: qt6-translations-l10n, a dependency of the package); where it does
# not (Windows), the file goes beside the program, where it is looked for first.
option(VELMORA_PREKLAD_QT_U_PROGRAMU "Install Qt's Czech translation beside the program" ${WIN32})
if(VELMORA_PREKLAD_QT_U_PROGRAMU)
    get_target_property(velmora_qmake Qt6::qmake IMPORTED_LOCATION)
    execute_process(COMMAND ${velmora_qmake} -query QT_INSTALL_TRANSLATIONS
                    OUTPUT_VARIABLE velmora_preklady OUTPUT_STRIP_TRAILING_WHITESPACE)
    install(FILES ${velmora_preklady}/qtbase_cs.qm DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)
endif()

# The Debian package (scripts/package.sh): what the program links is found by
# dpkg-shlibdeps; what Qt loads at run time is named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora-fio)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_CONTACT "Velmora <fio@velmora.cz>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Příkazy k úhradě do banky ve formátu ABO")
set(CPACK_PACKAGE_DESCRIPTION "Velmora FIO připraví dávku tuzemských příkazů k úhradě (ze souboru XML, JSON,
textu odděleného tabulátory nebo ze schránky) a uloží ji jako soubor ABO pro
internetové bankovnictví Fio banky. Program velmora-abo udělá totéž z příkazové řádky.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.velmora.cz/fio/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by Qt at run time, so no linker sees them: the journal's SQLite
# driver, Qt's Czech texts, the window system's platform plugins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-translations-l10n, qt6-qpa-plugins")
include(CPack)
