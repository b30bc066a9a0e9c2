#pragma once

#include <QByteArray>
#include <QtGlobal>

// Names the system's own zone file to the C library when nothing names a zone. Without TZ, glibc
// looks at /etc/localtime again for every local time it converts, and reading a long register (a
// timestamp per row) spent most of its time there. The zone itself stays the system's. Call it
// first in main, before any thread starts.
inline void NameLocalTimeZone()
{
#if defined(__GLIBC__)
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
#endif
}
