/* The floor of the page benchmark: read the file in blocks of 1 MiB into
 * one buffer and count its "<" bytes with memchr. No job can be faster
 * than reading the page and looking at every byte once. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kBlock = 1 << 20 };

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: floor_scan FILE\n");
        return 2;
    }
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0) {
        perror(argv[1]);
        return 2;
    }
    char* block = malloc(kBlock);
    if (!block) {
        perror("malloc");
        return 2;
    }
    size_t count = 0;
    for (;;) {
        ssize_t n = read(fd, block, kBlock);
        if (n < 0) {
            perror(argv[1]);
            return 2;
        }
        if (n == 0) break;
        const char *p = block, *end = block + n;
        while ((p = memchr(p, '<', (size_t)(end - p))) != NULL) {
            ++count;
            ++p;
        }
    }
    close(fd);
    printf("%zu\n", count);
    free(block);
    return 0;
}
