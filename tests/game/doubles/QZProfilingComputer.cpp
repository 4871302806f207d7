// Double of the stand-in QZProfilingComputer: its Get notes "QZProfilingComputer".
#include "Doubles.h"
#include "profiler/QZProfilingComputer.h"

QZProfilingComputer* QZProfilingComputer::Get()
{
    return doubles::Single<QZProfilingComputer>("QZProfilingComputer");
}
