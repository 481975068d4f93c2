// Files and directories as the editor expects them of DOS: binary reads,
// text writes with CR LF or LF line ends, rename, delete, existence, the
// current directory, the environment and the program search along PATH.
#pragma once
#include <cstdio>

#include "base/outcome.h"

namespace zu {

// Opens for reading in binary mode; null when the name cannot be opened as a
// plain file (a directory cannot be opened, as under DOS). Opening never
// waits: a FIFO that nobody writes is refused at once, and lonePipe (when
// given) tells that this was the reason. A pipe with a writer is read to
// its end, waiting for the writer as any pipe read does.
std::FILE* openForReading(const char* name, bool* lonePipe = nullptr);
// Opens for writing ("w") or appending ("a") text. Never writes through a
// symbolic link when noFollow is set. A FIFO that nobody reads is refused
// at once, with lonePipe set.
std::FILE* openForWriting(const char* name, bool append, bool noFollow = false, bool* lonePipe = nullptr);
// True when the last read of file was cut short by a signal (Ctrl-C while a
// pipe waits for its writer) rather than ended; the stream's error is
// cleared, so the read can go on once the break has been looked at.
bool readInterrupted(std::FILE* file);
// Writes text turning each newline into CR LF when crlf is set, else as it
// is; failed on a write error.
Outcome writeText(std::FILE* file, const char* text, bool crlf);
// Writes n bytes as they are, under the same allowance as writeText; false
// when not all of them were written.
bool writeRawBytes(std::FILE* file, const char* bytes, std::size_t n);

// What the environment variable ZUEOL asks of the line ends written: the
// files' own (unset; new and empty files get CR LF), LF for new and empty
// files ("lf"), or CR LF for every file ("crlf"). Another value counts as
// unset.
enum class LineEndChoice { ownEnds, newFilesLf, alwaysCrLf };
LineEndChoice lineEndChoice();
// True when ZUEOL holds a value that means nothing (it is then ignored).
bool lineEndChoiceUnknown();

Outcome renameFile(const char* from, const char* to);
Outcome removeFile(const char* name);

// Current directory into buffer (NUL-terminated, cut to size); false on error.
bool currentDirectory(char* buffer, int size);
// The value of an environment variable, or null.
const char* environmentValue(const char* name);
// The value of a variable that chooses a setting (ZUEOL, ZUCHARSET), or
// null when it is unset or empty: both leave the setting at its default.
const char* environmentSetting(const char* name);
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
    bool device;     // a device or FIFO: written where it is, never copied
    unsigned mode;   // permission bits, 07777
    unsigned owner;
    unsigned group;
    unsigned long links;
    // Which file it is and which version of it: another program that
    // writes the file changes the size or the time, one that replaces it
    // the inode. The modification time can be set back (touch -r, cp -p,
    // rsync -t); the change time cannot, by any user, so it tells a
    // rewrite of the same size whose time was put back.
    unsigned long long deviceId;
    unsigned long long inode;
    long long size;
    long long modifiedSeconds;
    long modifiedNanoseconds;
    long long changedSeconds;
    long changedNanoseconds;
};
FileFacts fileFacts(const char* name);
// The same of an open file; nothing exists for a null file.
FileFacts openFileFacts(std::FILE* file);
// Both name the same file in the same version (or neither exists). A
// change time that moved while the size and modification time stayed is a
// rewrite whose time was put back, unless a change of the file's status
// that moves it too can be seen (its permission bits, owner, group or
// number of links): a chmod is no new version of the text.
bool sameVersion(const FileFacts& a, const FileFacts& b);
// Something other than a plain file is at name: a directory, a device, a
// FIFO, a socket, a symbolic link (not followed: it is something else).
bool otherThanPlainFileAt(const char* name);
// Whether the user may write the existing file name, judged by the
// effective ids as opening it would be.
bool mayWrite(const char* name);

// The file a write to name changes: a symbolic link, or a chain of them, is
// followed to the name it finally leads to (which need not exist yet), so
// the link stays a link. false when that name does not fit size bytes or
// the links go round in a loop.
bool resolveLinks(const char* name, char* out, int size);

// A new, empty file in the directory of target, opened for writing. It is
// made with O_EXCL, so no existing file or link is ever opened in its
// place; mode is the permission bits it starts with (the umask narrows
// them). Its name is ".", target's own name and a random ending, the part
// taken from target's name cut as far as the directory's limit on the
// length of a name needs. The name goes to tempName, and it is noted as
// the partial file (partial_file.h) from the moment it exists: the caller
// forgets it once it has been renamed into place or removed. Null (errno
// telling why) when the directory takes no new file or the name would not
// fit size bytes.
std::FILE* createFileBeside(const char* target, char* tempName, int size, unsigned mode);

// Gives an open file the owner and group of another; failed when they
// could not be given (only a privileged user may give a file away).
Outcome matchOwner(std::FILE* file, const FileFacts& like);
// Gives an open file every extended attribute of the file name (its access
// control list and security label among them): done, also for a file
// system without them; failed when one could not be read or given.
Outcome matchAttributes(std::FILE* file, const char* name);
// Gives an open file the permission bits of another; failed when the bits
// could not be set. Done after the last byte is written: a write by an
// unprivileged user clears the set-user-ID bit.
Outcome matchPermissions(std::FILE* file, const FileFacts& like);

// Pushes everything written to the disk and closes the file; failed when
// any part of that failed, errno telling why the first part failed. The
// file is closed either way.
Outcome closeDurably(std::FILE* file);

// The length of an open file, or -1.
long openFileLength(std::FILE* file);
// Cuts a file back to length bytes.
Outcome truncateFile(const char* name, long length);
// Copies the bytes of from into to, with from's permission bits, and
// pushes them to the disk. to is made, or replaces a plain file; anything
// else there (a FIFO, a device, a directory, a symbolic link) is left as
// it is, for opening it could wait for ever or write through to some other
// file. Refused for something else at to; failed (errno telling why) when
// the copy failed, what was made of to removed again.
enum class CopyResult : char { copied, refused, failed };
CopyResult copyFile(const char* from, const char* to);

// Writing a file where it is, for a file that must keep its inode (other
// links to it, bits or an owner a new file cannot get back) or that no new
// file can be made beside. The old text is kept safe until the new text is
// complete:
// keepCopy copies name into a new private file (mode 0600, O_EXCL) in the
// user's temporary directory ($TMPDIR, else /tmp), on the disk before it
// returns; its name (name's own, cut to the directory's limit, and a random
// ending) goes to copyName. The copy is noted as the partial file while it
// is being made, and still when keepCopy returns: the caller forgets it
// once it has noted the write in place (partial_file.h). Failed (errno
// telling why, nothing left behind) when it could not be made.
Outcome keepCopy(const char* name, char* copyName, int size);
// Opens the existing file name for writing from its start without cutting
// it; null when it may not be written.
std::FILE* openInPlace(const char* name);
// Makes room on the disk for length bytes of the open file without
// changing it: done when the room is there (or the file system cannot
// say), failed when the disk has no room for them.
Outcome reserveSpace(std::FILE* file, long long length);
// Flushes the file and cuts it at what was written.
Outcome endAtWritten(std::FILE* file);
// The system's words for the error a failed call of this header left in
// errno ("File too large", "File name too long"), or null for a disk or a
// quota that is full: the editor has always said that in words of its own.
const char* failureText(int error);
// Puts the text of copyName back into target, over what a failed write
// left there, with its times and the permission bits mode (a write may
// have cleared set-user-ID), and on the disk. It rewrites bytes
// the file already holds, so it needs no new room on the disk.
Outcome restoreCopy(const char* copyName, const char* target, unsigned mode);

// The stand-ins for a full disk, a directory that takes no new file and a
// refused final rename are test hooks (platform_test_hooks.h).

}  // namespace zu
