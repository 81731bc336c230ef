#!/usr/bin/env python3
"""One row of a tool's command-line table: runs the command in a fresh scratch folder and checks
its exit code and the first line of stderr (or, for "stdout: TEXT", of stdout). TEXT ending with
"..." matches as a prefix. Usage: cli_case.py EXIT TEXT -- COMMAND [ARGS...]"""
import subprocess, sys, tempfile

def first_line(data):
    text = data.decode(errors='replace')
    return text.splitlines()[0] if text else ''

def matches(got, want):
    return got.startswith(want[:-3]) if want.endswith('...') else got == want

code, want = int(sys.argv[1]), sys.argv[2]
command = sys.argv[sys.argv.index('--') + 1:]
with tempfile.TemporaryDirectory() as scratch:
    # Files the table names as "file" and "folder" exist in the scratch folder.
    open(f'{scratch}/file', 'w').close()
    subprocess.run(['mkdir', f'{scratch}/folder'], check=True)
    run = subprocess.run(command, cwd=scratch, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
stream = 'stderr'
if want.startswith('stdout: '):
    stream, want = 'stdout', want[len('stdout: '):]
got = first_line(run.stdout if stream == 'stdout' else run.stderr)
ok = run.returncode == code and matches(got, want)
if not ok:
    print(f'command: {command}')
    print(f'exit code {run.returncode}, expected {code}')
    print(f'first line of {stream}: {got!r}')
    print(f'expected:               {want!r}')
    print('stderr:', run.stderr.decode(errors='replace')[:2000])
sys.exit(0 if ok else 1)
