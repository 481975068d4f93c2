/* Runs a sequence of commands REPS times and prints the median wall time
 * of one round in milliseconds and the largest peak resident size of any
 * command in kilobytes: "median_ms max_rss_kb".
 *
 *   run_timed REPS KEYS PREP -- cmd1 args :: cmd2 args ...
 *
 * KEYS is written to the first command's standard input through a pipe
 * ("" gives it an empty pipe); PREP is a shell command run before every
 * round and not timed ("" for none). Standard output of the commands goes
 * to /dev/null, so a screen-painting program is timed without a terminal
 * to slow it down. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int cmp(const void* a, const void* b) {
    double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

static long run_one(char** argv, const char* keys) {
    int fds[2];
    if (pipe(fds) != 0) { perror("pipe"); exit(2); }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[0], 0);
        close(fds[0]);
        close(fds[1]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[0], argv);
        _exit(127);
    }
    close(fds[0]);
    size_t n = strlen(keys);
    if (n && write(fds[1], keys, n) != (ssize_t)n) perror("write");
    close(fds[1]);
    int status;
    struct rusage usage;
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) {
        fprintf(stderr, "run_timed: %s failed\n", argv[0]);
        exit(2);
    }
    return usage.ru_maxrss;
}

int main(int argc, char** argv) {
    if (argc < 6 || strcmp(argv[4], "--") != 0) {
        fprintf(stderr, "usage: run_timed REPS KEYS PREP -- cmd args [:: cmd args]...\n");
        return 2;
    }
    int reps = atoi(argv[1]);
    const char* keys = argv[2];
    const char* prep = argv[3];
    char** cmds[16];
    int ncmds = 0;
    cmds[ncmds++] = &argv[5];
    for (int i = 5; i < argc; ++i)
        if (strcmp(argv[i], "::") == 0) {
            argv[i] = NULL;
            if (ncmds < 16) cmds[ncmds++] = &argv[i + 1];
        }
    double* times = calloc((size_t)reps, sizeof *times);
    long rss = 0;
    for (int r = 0; r < reps; ++r) {
        if (*prep && system(prep) != 0) { fprintf(stderr, "run_timed: prep failed\n"); return 2; }
        double start = now_ms();
        for (int c = 0; c < ncmds; ++c) {
            long k = run_one(cmds[c], c == 0 ? keys : "");
            if (k > rss) rss = k;
        }
        times[r] = now_ms() - start;
    }
    qsort(times, (size_t)reps, sizeof *times, cmp);
    printf("%.2f %ld\n", times[reps / 2], rss);
    return 0;
}
