#pragma once
#include <QString>

namespace orv {

// Why the system's print queue (a CUPS queue; an empty name is the default one) cannot take
// and print a job now, in Portuguese: missing, stopped, refusing jobs, no scheduler. Empty
// when it can, and also when the lp tools are not installed to ask (the job then tells).
QString queueProblem(const QString& queue);

} // namespace orv
