/*
 * Gives every caller the same notifier, created on first use.
 */
#include "app/Uavisos.h"

AvisosTarvik& AvisosTarvik::Instancia()
{
    static AvisosTarvik a;
    return a;
}
