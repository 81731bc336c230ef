#pragma once
// Where the tests, benchmarks and tools of one build find the source tree's and the build tree's
// files. The CB_*_DIR macros that those targets read call these (cmake/modules.cmake), so that no
// compile command but the one of build_paths.cpp names an absolute path of this clone, and the
// compiler cache serves a clone in another folder.

namespace CbBuildPaths {

const char* SourceDir();
// SourceDir()/assets
const char* AssetsDir();
// The talents pack battle_sim compiles into the build tree; empty where none is built.
const char* TalentsPack();
// The content compiler, its sources and the pack it writes.
const char* ContentTool();
const char* ContentSourceDir();
const char* ContentPackDir();

}  // namespace CbBuildPaths
