/* Loaded into the editor under stress (LD_PRELOAD): every file the editor
 * opens, makes, renames or removes must lie in the scratch directory named
 * by ZU_STRESS_SCRATCH (a relative name without "..", or a path under it),
 * and no program is started. Anything else fails as a refused permission,
 * which the editor reports like any other. */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

/* Decides on the text of the path alone; nothing is looked up on disk. With the variable unset, or
   a null path, the answer is no, so every gated call fails. */
static int inside(const char *path) {
    const char *scratch = getenv("ZU_STRESS_SCRATCH");
    if (!path || !scratch) return 0;
    size_t n = strlen(scratch);
    /* The slash test keeps siblings out: with scratch "/tmp/s", "/tmp/s/a" becomes "a", while
       "/tmp/sx/a" stays absolute and fails below. The variable must therefore carry no trailing
       slash. */
    if (strncmp(path, scratch, n) == 0 && path[n] == '/') path += n + 1;
    /* Also refuses the scratch directory itself, whether written "/tmp/s" or "/tmp/s/". */
    if (path[0] == '/' || path[0] == '\0') return 0;
    for (const char *p = path; *p;) {
        const char *slash = strchr(p, '/');
        size_t len = slash ? (size_t)(slash - p) : strlen(p);
        /* Only a whole component counts: "a/../b" is refused although it would stay inside, "..a"
           passes. */
        if (len == 2 && p[0] == '.' && p[1] == '.') return 0;
        if (!slash) break;
        p = slash + 1;
    }
    return 1;
}

/* For calls that report failure as -1; those returning a pointer set errno themselves. */
static int refuse(void) {
    errno = EACCES;
    return -1;
}

/* RTLD_NEXT finds the definition after this library's own, so a wrapper reaches the C library
   instead of calling itself. */
#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

int open(const char *path, int flags, ...) {
    /* Stays 0 when the flags bring no mode; the real open then ignores it. */
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = (mode_t)va_arg(args, int);
        va_end(args);
    }
    return inside(path) ? REAL(open)(path, flags, mode) : refuse();
}
/* A separate symbol that large-file builds call, so it needs its own gate. */
int open64(const char *path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = (mode_t)va_arg(args, int);
        va_end(args);
    }
    return inside(path) ? REAL(open64)(path, flags, mode) : refuse();
}
FILE *fopen(const char *path, const char *mode) {
    if (inside(path)) return REAL(fopen)(path, mode);
    errno = EACCES;
    return NULL;
}
FILE *fopen64(const char *path, const char *mode) {
    if (inside(path)) return REAL(fopen64)(path, mode);
    errno = EACCES;
    return NULL;
}
DIR *opendir(const char *path) {
    if (inside(path)) return REAL(opendir)(path);
    errno = EACCES;
    return NULL;
}
int unlink(const char *path) { return inside(path) ? REAL(unlink)(path) : refuse(); }
int remove(const char *path) { return inside(path) ? REAL(remove)(path) : refuse(); }
/* Both names must pass, or a file could be moved into or out of the directory. */
int rename(const char *from, const char *to) { return inside(from) && inside(to) ? REAL(rename)(from, to) : refuse(); }
int truncate(const char *path, off_t length) { return inside(path) ? REAL(truncate)(path, length) : refuse(); }
int mkdir(const char *path, mode_t mode) { return inside(path) ? REAL(mkdir)(path, mode) : refuse(); }
int rmdir(const char *path) { return inside(path) ? REAL(rmdir)(path) : refuse(); }
int chmod(const char *path, mode_t mode) { return inside(path) ? REAL(chmod)(path, mode) : refuse(); }
int chown(const char *path, uid_t u, gid_t g) { return inside(path) ? REAL(chown)(path, u, g) : refuse(); }
/* Refused even inside: a link there could lead elsewhere, which a check of names cannot see. */
int link(const char *a, const char *b) { (void)a; (void)b; return refuse(); }
int symlink(const char *a, const char *b) { (void)a; (void)b; return refuse(); }
/* Relative names are judged as lying in the scratch directory, which holds only while the working
   directory stays put. */
int chdir(const char *path) { (void)path; return refuse(); }
/* Fails with EAGAIN, as when the system has no room for another process. */
pid_t fork(void) {
    errno = EAGAIN;
    return -1;
}
pid_t vfork(void) { return fork(); }
int system(const char *command) { (void)command; return -1; }
FILE *popen(const char *command, const char *mode) {
    (void)command;
    (void)mode;
    errno = EAGAIN;
    return NULL;
}
int execve(const char *path, char *const argv[], char *const envp[]) {
    (void)path; (void)argv; (void)envp;
    return refuse();
}
int execv(const char *path, char *const argv[]) { (void)path; (void)argv; return refuse(); }
int execvp(const char *path, char *const argv[]) { (void)path; (void)argv; return refuse(); }
int execl(const char *path, const char *arg, ...) { (void)path; (void)arg; return refuse(); }
int execlp(const char *path, const char *arg, ...) { (void)path; (void)arg; return refuse(); }
/* Returns the error number itself, as this interface does, instead of -1 with errno. */
int posix_spawn(pid_t *pid, const char *path, const void *fa, const void *attr, char *const argv[], char *const envp[]) {
    (void)pid; (void)path; (void)fa; (void)attr; (void)argv; (void)envp;
    return EAGAIN;
}
int posix_spawnp(pid_t *pid, const char *path, const void *fa, const void *attr, char *const argv[], char *const envp[]) {
    (void)pid; (void)path; (void)fa; (void)attr; (void)argv; (void)envp;
    return EAGAIN;
}
