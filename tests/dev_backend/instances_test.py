#!/usr/bin/env python3
"""Several instances of a game storing at once on one state folder of the
development backend, each a process of its own (the scenario runner): two
players, two instances of each. Every store is answered as kept, and every
one of them is there in the next run.

Usage: instances_test.py --program KESTRANE_SCENARIO --bin FOLDER [--emulator WINE_RUN] [--xml REPORT]
"""
import argparse
import pathlib
import re
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "gamemaker"))
import report  # noqa: E402

ROUNDS = 50
# (player, instance): each process's own, in the order of their scores.
PROCESSES = [(101, "a"), (101, "b"), (102, "a"), (102, "b")]
ARGS = None


def profile(player):
    lines = [f"[player]\nid = {player}\n", "[leaderboard Race]\nentry = 7 5\n"]
    for _, instance in PROCESSES[:2]:
        lines += [f"[achievement X_{instance}_{n}]\n" for n in range(ROUNDS)]
    return "".join(lines)


def heading(player):
    return (f'model manual_clock 1\nmodel state_folder "dev-instances/state"\n'
            f'railUseDevBackend("dev-instances/player-{player}.ini")\nrailInitialize("2000123", 7)\n'
            "railInitAcheivements()\nrailInitLeaderboards()\nrailInitStorage()\n"
            'railLoadLeaderboard("Race")\nwait 100\nfire\n')


def storing(index):
    player, instance = PROCESSES[index]
    steps = [heading(player)]
    for n in range(ROUNDS):
        content = f"{player}:{instance}:{n}"
        steps.append(f'railMarkAchieved("X_{instance}_{n}")\nrailSyncAchievement()\n'
                     f'railStorageWrite("{instance}-{n}.dat", "{content}", {len(content)})\n'
                     f'railSetLeaderboardEntryBest("Race", {1000 * index + n}, "")\nwait 100\nfire\n')
    return "".join(steps) + "railFinalize()\n"


def checking(player):
    steps = [heading(player)]
    for _, instance in PROCESSES[:2]:
        for n in range(ROUNDS):
            steps.append(f'railHasAchieved("X_{instance}_{n}")\nrailStorageRead("{instance}-{n}.dat")\n')
    steps.append('railLoadLeaderboardRange("Race", 1, 10, 0)\nwait 100\nfire\nrailGetLeaderboardData("Race")\n')
    return "".join(steps) + "railFinalize()\n"


def command(scenario):
    return ([ARGS.emulator] if ARGS.emulator else []) + [ARGS.program, scenario]


class Instances(unittest.TestCase):
    def test_every_store_of_every_instance_is_kept(self):
        folder = pathlib.Path(ARGS.bin) / "dev-instances"
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir()
        for player in {p for p, _ in PROCESSES}:
            (folder / f"player-{player}.ini").write_text(profile(player), encoding="utf-8")
            (folder / f"check-{player}.scn").write_text(checking(player), encoding="utf-8")
        for index in range(len(PROCESSES)):
            (folder / f"store-{index}.scn").write_text(storing(index), encoding="utf-8")

        # All at once.
        runs = [subprocess.Popen(command(f"dev-instances/store-{i}.scn"), cwd=ARGS.bin, stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, text=True) for i in range(len(PROCESSES))]
        outputs = [run.communicate()[0] for run in runs]
        for index, (run, output) in enumerate(zip(runs, outputs)):
            self.assertEqual(run.returncode, 0, output)
            answers = re.findall(r'"msgType":(2002|4002),"msgValue":(\d)', output)
            self.assertEqual(len(answers), 2 * ROUNDS, f"process {index}")
            self.assertEqual({value for _, value in answers}, {"1"}, f"process {index}: a store answered as not kept")
            writes = re.findall(r'railStorageWrite\("[^"]*", "[^"]*", (\d+)\) -> (\S+)', output)
            self.assertEqual(len(writes), ROUNDS, f"process {index}")
            self.assertEqual([result for _, result in writes], [size for size, _ in writes], f"process {index}")

        # The next run of each player finds every store of both its instances.
        for player in {p for p, _ in PROCESSES}:
            check = subprocess.run(command(f"dev-instances/check-{player}.scn"), cwd=ARGS.bin, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, text=True)
            self.assertEqual(check.returncode, 0, check.stdout)
            achieved = re.findall(r'railHasAchieved\("X_\w+"\) -> (\S+)', check.stdout)
            self.assertEqual(achieved, ["1"] * (2 * ROUNDS), f"player {player}")
            files = re.findall(r'railStorageRead\("(\w)-(\d+)\.dat"\) -> "([^"]*)"', check.stdout)
            self.assertEqual([content for _, _, content in files],
                             [f"{player}:{instance}:{n}" for _, instance in PROCESSES[:2] for n in range(ROUNDS)],
                             f"player {player}")
            ranking = re.findall(r'\\"player_id\\":\\"(\d+)\\",\\"rank\\":(\d+),\\"value\\":([\d.]+)', check.stdout)
            self.assertEqual(sorted(ranking, key=lambda r: int(r[1])),
                             [("102", "1", f"{3000 + ROUNDS - 1}.0"), ("101", "2", f"{1000 + ROUNDS - 1}.0"),
                              ("7", "3", "5.0")], f"player {player}")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--bin", required=True)
    parser.add_argument("--emulator", default="")
    parser.add_argument("--xml")
    ARGS, rest = parser.parse_known_args()
    sys.argv = [sys.argv[0]] + (["--xml", ARGS.xml] if ARGS.xml else []) + rest
    report.main()
