/*
 * Hands out one process-wide instance, built on the first call.
 */
#include "app/avisos.h"

AvisosTarvik& AvisosTarvik::Instancia()
{
    static AvisosTarvik a;
    return a;
}
