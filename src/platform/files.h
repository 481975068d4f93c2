// Files and directories as the editor expects them of DOS: binary reads,
// text writes with CR LF line ends, rename, delete, existence, the current
// directory, the environment and the program search along PATH.
#pragma once
#include <cstdio>

namespace zu {

// Opens for reading in binary mode; null when the name cannot be opened as a
// plain file (a directory cannot be opened, as under DOS).
std::FILE* openForReading(const char* name);
// Opens for writing ("w") or appending ("a") text. Never writes through a
// symbolic link when noFollow is set.
std::FILE* openForWriting(const char* name, bool append, bool noFollow = false);
// Writes text turning each newline into CR LF; 0, or -1 on a write error.
int writeText(std::FILE* file, const char* text);

bool fileExists(const char* name);
bool isDirectory(const char* name);
int renameFile(const char* from, const char* to);  // 0 or -1
int removeFile(const char* name);                  // 0 or -1

// Current directory into buffer (NUL-terminated, cut to size); false on error.
bool currentDirectory(char* buffer, int size);
// The value of an environment variable, or null.
const char* environmentValue(const char* name);
// The program search of DOS: the current directory, then each PATH
// directory (split at ':'; an empty element is the current directory) in
// turn. Fills fullName and returns true when name exists as a plain file in
// one of them; a full name that would not fit in size bytes is passed over
// rather than cut. A name with a '/' in it is only looked for as given.
bool searchAlongPath(const char* name, char* fullName, int size);

// What a write needs beyond opening a file: so that a write that fails
// half-way never leaves the user's file damaged, the new text goes to a
// file of its own beside the target and replaces the target only once all
// of it is on the disk.

// What is at a name, a symbolic link followed.
struct FileFacts {
    bool exists;
    bool regular;    // a plain file (not a directory, device or pipe)
    bool directory;
    unsigned mode;   // permission bits, 07777
    unsigned owner;
    unsigned group;
};
FileFacts fileFacts(const char* name);

// The file a write to name changes: a symbolic link, or a chain of them, is
// followed to the name it finally leads to (which need not exist yet), so
// the link stays a link. false when that name does not fit size bytes or
// the links go round in a loop.
bool resolveLinks(const char* name, char* out, int size);

// A new, empty file in the directory of target, opened for writing. It is
// made with O_EXCL, so no existing file or link is ever opened in its
// place; mode is the permission bits it starts with (the umask narrows
// them). Its name goes to tempName. Null when the directory takes no new
// file or the name would not fit.
std::FILE* createFileBeside(const char* target, char* tempName, int size, unsigned mode);

// Gives an open file the owner, group (where allowed) and permission bits
// of another; 0, or -1 when the bits could not be set.
int matchPermissions(std::FILE* file, const FileFacts& like);

// Pushes everything written to the disk and closes the file: 0, or -1 when
// any part of that failed. The file is closed either way.
int closeDurably(std::FILE* file);

// The length of an open file, or -1.
long openFileLength(std::FILE* file);
// Cuts a file back to length bytes; 0 or -1.
int truncateFile(const char* name, long length);
// Copies the bytes of from into to (created or emptied, never through a
// symbolic link), with from's permission bits; 0 or -1.
int copyFile(const char* from, const char* to);

// Stand-ins for a full disk and for a directory that takes no new file,
// for tests of the paths a real write seldom takes. failWritesAfter(n):
// writeText stores n more bytes and then fails, as a disk that fills up
// does; -1 (the start value) never. refuseFilesBeside(true):
// createFileBeside fails.
void failWritesAfter(long bytes);
void refuseFilesBeside(bool refuse);

}  // namespace zu
