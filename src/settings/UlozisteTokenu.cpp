/*
 * Holds process-wide token state: the store Vychozi returns (a test's replacement, else one lazily
 * built system store) and the session token, returned by reference.
 */
#include "settings/UlozisteTokenu.h"

#include "settings/UlozisteTokenuSystem.h"

namespace {
UlozisteTokenu *g_nahrada = nullptr;
}

UlozisteTokenu &UlozisteTokenu::Vychozi()
{
    static UlozisteTokenuSystem system;
    return g_nahrada ? *g_nahrada : system;
}

void UlozisteTokenu::NastavVychozi(UlozisteTokenu *uloziste)
{
    g_nahrada = uloziste;
}

QString &UlozisteTokenu::TokenRelace()
{
    static QString token;
    return token;
}
