#!/usr/bin/env python3
"""Prints one line per comparison of the benchmarks' JSON reports:
"ratio: <name> <value>", Kestrane's figure over the one it is held against.

Each figure is the CPU time of a run: its median when the run was repeated,
else the mean of its runs. A comparison whose runs are missing (a filter left
them out) prints nothing.
"""
import json
import sys
from collections import defaultdict

# name, Kestrane's run, the run it is held against
COMPARISONS = [
    ("posting_plain", "BM_PostPlain", "BM_BarePlain"),
    ("posting_text", "BM_PostText", "BM_BareText"),
    ("posting_numbers", "BM_PostNumbers", "BM_BareNumbers"),
    ("posting_leaderboard", "BM_PostLeaderboard", "BM_BareLeaderboard"),
    ("posting_user", "BM_PostUser", "BM_BareUser"),
    ("recorder_off_number", "BM_Number/recorder_off", "BM_Number/without_hooks"),
    ("recorder_off_text", "BM_Text/recorder_off", "BM_Text/without_hooks"),
    ("recorder_off_request", "BM_Request/recorder_off", "BM_Request/without_hooks"),
    ("recorder_off_post", "BM_Post/recorder_off", "BM_Post/without_hooks"),
    ("recorder_off_fire", "BM_Fire/recorder_off", "BM_Fire/without_hooks"),
    ("fire_events", "BM_RailFireEventsExport", "BM_SdkFireEventsLookedUp"),
    ("player_id", "BM_PlayerIdExport", "BM_PlayerIdFloor"),
    ("leaderboard_json_10", "BM_Export/10", "BM_Floor/10"),
    ("leaderboard_json_1000", "BM_Export/1000", "BM_Floor/1000"),
    ("leaderboard_json_100000", "BM_Export/100000", "BM_Floor/100000"),
    ("leaderboard_json_first_call_1000", "BM_ExportFirstCall/1000", "BM_FloorFirstCall/1000"),
    ("dev_upload_100000", "BM_Upload/100000", "BM_SortedInsertFloor/100000"),
    ("dev_upload_1000000", "BM_Upload/1000000", "BM_SortedInsertFloor/1000000"),
    ("dev_range_100000", "BM_Range100/100000", "BM_PartialSortFloor/100000"),
    ("dev_range_1000000", "BM_Range100/1000000", "BM_PartialSortFloor/1000000"),
    ("dev_around_player_100000", "BM_AroundPlayer100/100000", "BM_OnePassFloor/100000"),
    ("dev_around_player_1000000", "BM_AroundPlayer100/1000000", "BM_OnePassFloor/1000000"),
    ("dev_profile_leaderboard", "BM_ReadProfile/0", "BM_ReadAndSplitFloor/0"),
    ("dev_profile_sections", "BM_ReadProfile/1", "BM_ReadAndSplitFloor/1"),
    ("dev_stats_store", "BM_StatsStore", "BM_WriteSameBytesFloor"),
    ("dev_word_filter_words", "BM_WordFilter/1200/1000000", "BM_WordFilter/1200/1000"),
    ("dev_word_filter_text", "BM_WordFilter/12000/1000000", "BM_WordFilterTenths/12000/1000000"),
    ("dev_fire_pending", "BM_FirePending/100000", "BM_FirePending/0"),
]
# The peak memory of railGetLeaderboardData, one line per shape of entries.
PEAK_SHAPES = ("even", "growing", "huge_late", "tiny_then_large", "large_then_tiny")
PEAK_COUNTERS = ("held_per_text_byte_on_empty", "held_per_text_byte_over_shorter", "held_per_text_byte_over_own")
NS_PER_UNIT = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(paths):
    medians = {}
    runs = defaultdict(list)
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for run in json.load(f).get("benchmarks", []):
                if run.get("error_occurred"):
                    continue
                if run.get("run_type") == "aggregate":
                    if run.get("aggregate_name") == "median":
                        medians[run["run_name"]] = run
                else:
                    runs[run["run_name"]].append(run)
    return medians, runs


def main(paths):
    medians, runs = load(paths)

    def cpu_ns(name):
        if name in medians:
            chosen = [medians[name]]
        elif runs.get(name):
            chosen = runs[name]
        else:
            return None
        return sum(r["cpu_time"] * NS_PER_UNIT[r["time_unit"]] for r in chosen) / len(chosen)

    def counter(name, key):
        run = medians.get(name) or (runs.get(name) or [None])[0]
        return None if run is None or key not in run else run[key]

    for name, ours, against in COMPARISONS:
        a, b = cpu_ns(ours), cpu_ns(against)
        if a is not None and b:
            print(f"ratio: {name} {a / b:.2f}")
    # Linear in the entries: 100,000 entries against 100 times 1,000.
    large, small = cpu_ns("BM_Export/100000"), cpu_ns("BM_Export/1000")
    if large is not None and small:
        print(f"ratio: leaderboard_json_linear {large / (100 * small):.2f}")
    # The most held at once per byte of text, over the three starting points.
    for shape in PEAK_SHAPES:
        peaks = [counter(f"BM_ExportPeakMemory/{shape}/iterations:1", key) for key in PEAK_COUNTERS]
        if all(p is not None for p in peaks):
            print(f"ratio: leaderboard_json_peak_memory_{shape} {max(peaks):.2f}")


if __name__ == "__main__":
    main(sys.argv[1:])
