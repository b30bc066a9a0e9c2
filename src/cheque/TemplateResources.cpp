#include "cheque/TemplateResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitTemplates()
{
    Q_INIT_RESOURCE(templates);
}

void InitTemplateResources()
{
    InitTemplates();
}
