#!/usr/bin/env python3
"""Keeps the machine as busy as a parallel build does, for running the tests under load.

Half of the cores spin; the other half take memory, touch every page of it and free it again,
over and over, a quarter of the memory free at the start between them (page faults, the kernel
zeroing pages, the caches flushed: what stretches a test's own processor time, where spinning
alone only takes turns with it).

    tools/busy-machine.py [seconds]      (default: until interrupted)
"""
import multiprocessing
import os
import sys
import time


def spin(until):
    x = 0
    while time.time() < until:
        for _ in range(100000):
            x += 1


def churn(until, size):
    page = os.sysconf("SC_PAGE_SIZE")
    while time.time() < until:
        block = bytearray(size)
        # One byte in every page: each page is faulted in and zeroed by the kernel.
        block[::page] = b"\x01" * len(range(0, size, page))
        del block


def free_bytes():
    with open("/proc/meminfo") as f:
        for line in f:
            if line.startswith("MemAvailable:"):
                return int(line.split()[1]) * 1024
    return 1 << 30


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 1e9
    until = time.time() + seconds
    cores = os.cpu_count() or 2
    spinners = max(1, cores // 2)
    churners = max(1, cores - spinners)
    each = free_bytes() // 4 // churners
    print(f"{spinners} spinning, {churners} churning {each >> 20} MB each", flush=True)
    workers = [multiprocessing.Process(target=spin, args=(until,)) for _ in range(spinners)]
    workers += [multiprocessing.Process(target=churn, args=(until, each)) for _ in range(churners)]
    for w in workers:
        w.start()
    try:
        for w in workers:
            w.join()
    except KeyboardInterrupt:
        for w in workers:
            w.terminate()


if __name__ == "__main__":
    main()
