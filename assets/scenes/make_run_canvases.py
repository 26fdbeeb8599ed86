#!/usr/bin/env python3
"""Writes the run's canvas templates (run_canvases.py) into assets/templates: UICanvas, EndCanvas,
PauseCanvas, ControlCanvas and BossHP_UI. Every level scene places them (run_objects.py)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_canvases  # noqa: E402

TEMPLATES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "templates")


def main():
    for name, doc in run_canvases.templates().items():
        with open(os.path.join(TEMPLATES, name + ".json"), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
