/* The old floor of the page benchmark, kept as a second column: read the
 * whole file into freshly allocated memory, then count its "<" bytes with
 * memchr. It pays a page fault for every 4 KB of the copy, which the
 * streaming scan (floor_scan.c) does not. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: copy_scan FILE\n");
        return 2;
    }
    int fd = open(argv[1], O_RDONLY);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
        perror(argv[1]);
        return 2;
    }
    size_t size = (size_t)st.st_size;
    char* data = malloc(size + 1);
    if (!data) {
        perror("malloc");
        return 2;
    }
    size_t got = 0;
    while (got < size) {
        ssize_t n = read(fd, data + got, size - got);
        if (n < 0) {
            perror(argv[1]);
            return 2;
        }
        if (n == 0) break;
        got += (size_t)n;
    }
    close(fd);
    size_t count = 0;
    const char *p = data, *end = data + got;
    while ((p = memchr(p, '<', (size_t)(end - p))) != NULL) {
        ++count;
        ++p;
    }
    printf("%zu\n", count);
    free(data);
    return 0;
}
