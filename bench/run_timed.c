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
 * to slow it down. A second job after "-vs-" is timed in alternate rounds
 * (see main). */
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

/* One side of a timing: its keys, its untimed preparation, its commands. */
struct job {
    const char* keys;
    const char* prep;
    char** cmds[16];
    int ncmds;
    double* times;
    long rss;
};

/* Reads "KEYS PREP -- cmd args [:: cmd args]..." from argv[at], up to the
 * end or a "-vs-"; returns the index after it, or -1 when malformed. */
static int parse_job(int argc, char** argv, int at, struct job* job) {
    if (argc - at < 4 || strcmp(argv[at + 2], "--") != 0) return -1;
    job->keys = argv[at];
    job->prep = argv[at + 1];
    job->ncmds = 0;
    job->rss = 0;
    job->cmds[job->ncmds++] = &argv[at + 3];
    int i = at + 3;
    for (; i < argc && strcmp(argv[i], "-vs-") != 0; ++i)
        if (strcmp(argv[i], "::") == 0) {
            argv[i] = NULL;
            if (job->ncmds < 16) job->cmds[job->ncmds++] = &argv[i + 1];
        }
    if (i < argc) argv[i++] = NULL;
    return i;
}

static double run_round(struct job* job) {
    if (*job->prep && system(job->prep) != 0) { fprintf(stderr, "run_timed: prep failed\n"); exit(2); }
    double start = now_ms();
    for (int c = 0; c < job->ncmds; ++c) {
        long k = run_one(job->cmds[c], c == 0 ? job->keys : "");
        if (k > job->rss) job->rss = k;
    }
    return now_ms() - start;
}

/* With "-vs-" a second job follows, and the two take turns in short runs
 * of rounds, so that a machine that is busier for a while slows both
 * alike; the first round of each run is not counted, so that neither is
 * timed while the system still clears up after the other. The line then
 * holds both jobs' figures, "median_ms max_rss_kb median_ms max_rss_kb". */
#define TURN_ROUNDS 4
int main(int argc, char** argv) {
    struct job jobs[2];
    int njobs = 0;
    int at = 2;
    while (argc > 1 && at < argc && njobs < 2) {
        at = parse_job(argc, argv, at, &jobs[njobs]);
        if (at < 0) break;
        ++njobs;
    }
    if (njobs == 0 || at < 0) {
        fprintf(stderr, "usage: run_timed REPS KEYS PREP -- cmd args [:: cmd args]... [-vs- KEYS PREP -- cmd args...]\n");
        return 2;
    }
    int reps = atoi(argv[1]);
    if (reps < 1) reps = 1;
    for (int j = 0; j < njobs; ++j) jobs[j].times = calloc((size_t)reps, sizeof *jobs[j].times);
    if (njobs == 1)
        for (int r = 0; r < reps; ++r) jobs[0].times[r] = run_round(&jobs[0]);
    for (int r = 0; njobs > 1 && r < reps; r += TURN_ROUNDS)
        for (int j = 0; j < njobs; ++j) {
            run_round(&jobs[j]);
            for (int t = r; t < r + TURN_ROUNDS && t < reps; ++t) jobs[j].times[t] = run_round(&jobs[j]);
        }
    for (int j = 0; j < njobs; ++j) {
        qsort(jobs[j].times, (size_t)reps, sizeof *jobs[j].times, cmp);
        printf(j ? " %.2f %ld" : "%.2f %ld", jobs[j].times[reps / 2], jobs[j].rss);
    }
    printf("\n");
    return 0;
}
