// The version text, from the build's definition.
#include "state/AppVersion.h"

#ifndef DOS_VERSION
#error "DOS_VERSION is set by the build from the project's version"
#endif

const char* AppVersion() {
    return DOS_VERSION;
}
