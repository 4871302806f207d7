// Double of the stand-in QZPhone: Get notes "QZPhone", Clear "QZPhone::Clear".
#include "Doubles.h"
#include "pda/QZPhone.h"

QZPhone* QZPhone::Get()
{
    return doubles::Single<QZPhone>("QZPhone");
}

void QZPhone::Clear()
{
    doubles::Calls().push_back("QZPhone::Clear");
}
