#pragma once

// Registers the compiled-in templates (":/templates/..."); the core is a static library, so its
// resources are not registered on their own. Calling it again does no harm.
void InitTemplateResources();
