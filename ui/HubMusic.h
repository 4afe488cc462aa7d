// The sound manager that the template's sound components play through: the hub's.
#pragma once

class MusicManager;

// Null, with a logged error naming `who`, when no hub is loaded or it holds no sound manager; the
// caller then plays nothing.
MusicManager* HubMusicManager(const char* who);
