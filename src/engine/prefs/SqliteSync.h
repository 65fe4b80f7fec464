// How hard the SQLite settings store pushes each Commit() to the disk.
#pragma once

namespace engine {

// kNormal: a commit survives the game crashing or being killed; a power cut or kernel crash may undo the last
// commits (never corrupting the file). kFull: a commit also survives a power cut, for one fsync per commit.
enum class SqliteSync { kNormal, kFull };

}  // namespace engine
