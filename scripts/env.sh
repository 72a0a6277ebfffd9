# Shared settings of the project's scripts (sourced, not run).
KESTRANE_CACHE=${KESTRANE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrane}
KESTRANE_DEPS=${KESTRANE_DEPS:-$KESTRANE_CACHE/deps-mingw-i686}
export KESTRANE_CACHE KESTRANE_DEPS
export WINEPREFIX=${KESTRANE_WINEPREFIX:-$KESTRANE_CACHE/wine}
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
unset DISPLAY
# What one fuzz input (a game session) may be, in scripts/fuzz and the smoke
# run alike: up to 8 KB, sessions of a thousand steps and more, from the
# first input on, rather than a limit that libFuzzer's length control grows
# from the longest seed; and up to 30 s, for a session, its recording (up to
# 64 MB) and its replay together.
KESTRANE_FUZZ_INPUT=(-max_len=8192 -len_control=0 -timeout=30)
