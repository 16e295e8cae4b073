/* Runs a command RUNS times with its standard output sent to OUT (and its
 * standard error to OUT.err) and prints "best median status peak_kb" with
 * the wall times in seconds, the exit status of the last run and the largest
 * peak resident size of the runs in KB. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

static int compare(const void* a, const void* b) {
    double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: timeit RUNS OUT COMMAND [ARG...]\n");
        return 2;
    }
    int runs = atoi(argv[1]);
    if (runs < 1) runs = 1;
    const char* out = argv[2];
    char err[4096];
    snprintf(err, sizeof err, "%s.err", out);
    double* times = calloc((size_t)runs, sizeof *times);
    int status = 0;
    long peak_kb = 0;
    for (int i = 0; i < runs; ++i) {
        // The last run's output is dropped before the clock starts: freeing
        // its pages is not this run's work.
        if (truncate(out, 0) != 0 && errno != ENOENT) perror(out);
        if (truncate(err, 0) != 0 && errno != ENOENT) perror(err);
        double start = now();
        pid_t pid = fork();
        if (pid < 0) {
            perror("fork");
            return 2;
        }
        if (pid == 0) {
            int fo = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int fe = open(err, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int fi = open("/dev/null", O_RDONLY);
            if (fo < 0 || fe < 0 || fi < 0) _exit(127);
            dup2(fi, 0);
            dup2(fo, 1);
            dup2(fe, 2);
            execvp(argv[3], argv + 3);
            _exit(127);
        }
        int wstatus;
        struct rusage usage;
        if (wait4(pid, &wstatus, 0, &usage) < 0) {
            perror("wait4");
            return 2;
        }
        if (usage.ru_maxrss > peak_kb) peak_kb = usage.ru_maxrss;
        times[i] = now() - start;
        status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    }
    qsort(times, (size_t)runs, sizeof *times, compare);
    printf("%.6f %.6f %d %ld\n", times[0], times[runs / 2], status, peak_kb);
    free(times);
    return 0;
}
