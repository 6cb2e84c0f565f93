#!/usr/bin/env python3
"""Writes tests/automation/walkthrough.script and .expect: the whole game played from a fresh
data folder, level 1 to the last in play order through the victory popup's Next button.

Each level is played with the moves of its own winning script (tests/automation/quest_N.script,
everything after its `quest N` line); a level whose quest has no script yet is still a
placeholder and is passed by its arrow. Run it again whenever a quest script changes:

    scripts/make-walkthrough.py
"""
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
AUTOMATION = ROOT / "tests" / "automation"
# Must match game/core/play_order.cpp.
SKIPPED = {39, 47, 58, 69, 94, 97, 116, 129, 132, 138, 139}
PLAY_ORDER = [q for q in range(1, 152) if q not in SKIPPED]
# Seconds from the end of a quest script (its victory) to the victory popup being ready for Next,
# and from Next to the next level taking input.
POPUP_WAIT = 2.5
LOAD_WAIT = 0.5
# Quests whose moves are timed from the level's start (moving cars, a clock, a countdown): the next level
# starts behind the victory popup, so these are started afresh with the bar's Replay button.
TIMED = {54, 123}


def asks_for_rating(level):
    """Must match GameController::IsRatingLevel: the rating popup comes before the victory popup."""
    return level == 10 or (level > 10 and (level - 10) % 15 == 0)


def moves(quest):
    """The lines after `quest N` in the quest's winning script, without dumps and screenshots,
    or None."""
    path = AUTOMATION / f"quest_{quest}.script"
    if not path.exists():
        return None
    lines = path.read_text(encoding="utf-8").splitlines()
    start = next(i for i, l in enumerate(lines) if re.fullmatch(rf"quest {quest}\s*", l))
    return [l.rstrip() for l in lines[start + 1:]
            if l.strip() and not re.match(r"(dump|screenshot)\b", l)]


def main():
    script = [
        "# The whole game from a fresh data folder: every level in play order, played with the",
        "# moves of its own quest script and left through the victory popup's Next button. The",
        "# last Next stores level 141 and shows the end-of-levels notice. Written by",
        "# scripts/make-walkthrough.py; run it again when a quest script changes.",
        "wait 1",
    ]
    expect = []
    for level, quest in enumerate(PLAY_ORDER, start=1):
        body = moves(quest)
        script.append(f"# Level {level}: quest {quest}")
        if body is None:
            script += [f"# Quest {quest} is still a placeholder: passed by its arrow.",
                       "wait 0.3", "tap @Continue"]
        else:
            if quest in TIMED:
                script += ["# Timed from the start: played afresh.", "button Replay", "button ButtonReset"]
            script += body
        script.append(f"wait {POPUP_WAIT}")
        if asks_for_rating(level):
            script += ["# Not now: the rating popup steps aside for the victory popup.",
                       "button ButtonLater", f"wait {LOAD_WAIT}"]
        script += ["button ButtonNext", f"wait {LOAD_WAIT}"]
        expect += [f'{{"event": "level", "level": {level}, "quest": {quest}}}',
                   f'{{"event": "victory", "level": {level}}}']
    script += ["button ButtonOK", "wait 0.5"]
    last = len(PLAY_ORDER)
    expect += [
        f'{{"event": "save", "level_max": {last + 1}}}',
        '{"event": "popup", "type": "UpdatingPopup", "open": true}',
        '{"event": "popup", "type": "UpdatingPopup", "open": false}',
        '{"event": "popup", "type": "PanelSelectMap", "open": true}',
        '{"event": "end"}',
        '!{"event": "error"}',
    ]
    (AUTOMATION / "walkthrough.script").write_text("\n".join(script) + "\n", encoding="utf-8")
    (AUTOMATION / "walkthrough.expect").write_text("\n".join(expect) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
