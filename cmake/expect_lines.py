#!/usr/bin/env python3
"""Runs a headless command once and checks that it succeeds and that the lines of its stdout that
match REGEX are exactly those of EXPECTED (a text file, one line each), in that order: nothing
missing, nothing extra, nothing twice. Usage: expect_lines.py EXPECTED REGEX -- COMMAND [ARGS...]"""
import re, subprocess, sys

expected_path, pattern = sys.argv[1], re.compile(sys.argv[2])
command = sys.argv[sys.argv.index('--') + 1:]
with open(expected_path, encoding='utf-8') as file:
    wants = [line.rstrip('\n') for line in file if line.strip()]
run = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, timeout=300)
out = run.stdout.decode(errors='replace')
got = [line for line in out.splitlines() if pattern.search(line)]
problems = []
if run.returncode != 0:
    problems.append(f'exit code {run.returncode}')
if got != wants:
    at = next((i for i, (a, b) in enumerate(zip(got, wants)) if a != b), min(len(got), len(wants)))
    problems.append(f'line {at + 1} of the matching lines: got {got[at:at + 1]}, expected {wants[at:at + 1]} '
                    f'({len(got)} lines matched, {len(wants)} expected)')
if problems:
    print(f'command: {command}')
    for problem in problems:
        print(problem)
    print('matching lines:', *got, sep='\n  ')
    print('stderr:', run.stderr.decode(errors='replace')[:2000])
sys.exit(1 if problems else 0)
