#include "core/Cheque.h"
#include "core/Printer.h"

#include <qaction.h>
