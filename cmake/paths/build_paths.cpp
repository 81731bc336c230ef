/*
 * Turns the path macros given to this one source file into functions, so other code can read the
 * paths without seeing the macros.
 */
#include "build_paths.h"

// The paths come from the build's definitions; one left out is empty.
#ifndef CB_PATH_SOURCE
#define CB_PATH_SOURCE ""
#endif
#ifndef CB_PATH_TALENTS_PACK
#define CB_PATH_TALENTS_PACK ""
#endif
#ifndef CB_PATH_CONTENT_TOOL
#define CB_PATH_CONTENT_TOOL ""
#endif
#ifndef CB_PATH_CONTENT_SOURCE
#define CB_PATH_CONTENT_SOURCE ""
#endif
#ifndef CB_PATH_CONTENT_PACK
#define CB_PATH_CONTENT_PACK ""
#endif

namespace CbBuildPaths {

const char* SourceDir() { return CB_PATH_SOURCE; }
// Joined at compile time, so the macro has to be a string literal: "/src" gives "/src/assets", and
// an empty one gives "/assets".
const char* AssetsDir() { return CB_PATH_SOURCE "/assets"; }
const char* TalentsPack() { return CB_PATH_TALENTS_PACK; }
const char* ContentTool() { return CB_PATH_CONTENT_TOOL; }
const char* ContentSourceDir() { return CB_PATH_CONTENT_SOURCE; }
const char* ContentPackDir() { return CB_PATH_CONTENT_PACK; }

}  // namespace CbBuildPaths
