#!/usr/bin/env python3
"""Runs a headless command twice and checks that it succeeds both times with the same stdout and
that the output holds each line, in this order. Usage: same_twice.py LINE... -- COMMAND [ARGS...]"""
import subprocess, sys

wants = sys.argv[1:sys.argv.index('--')]
command = sys.argv[sys.argv.index('--') + 1:]
runs = [subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, timeout=300) for _ in range(2)]
problems = []
for number, run in enumerate(runs, 1):
    if run.returncode != 0:
        problems.append(f'run {number}: exit code {run.returncode}')
    lines, at = run.stdout.decode(errors='replace').splitlines(), 0
    for want in wants:
        at = next((i + 1 for i in range(at, len(lines)) if lines[i] == want), None)
        if at is None:
            problems.append(f'run {number}: no line {want!r} (in this order: {wants})')
            break
if runs[0].stdout != runs[1].stdout:
    first, second = (run.stdout.decode(errors='replace').splitlines() for run in runs)
    at = next((i for i, (a, b) in enumerate(zip(first, second)) if a != b), min(len(first), len(second)))
    problems.append(f'the runs differ at line {at + 1}: {first[at:at + 1]} vs {second[at:at + 1]}')
if problems:
    print(f'command: {command}')
    for problem in problems:
        print(problem)
    for number, run in enumerate(runs, 1):
        print(f'run {number} stdout (end):', run.stdout.decode(errors='replace')[-3000:])
        print(f'run {number} stderr:', run.stderr.decode(errors='replace')[:2000])
sys.exit(1 if problems else 0)
