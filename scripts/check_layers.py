#!/usr/bin/env python3
"""Checks the engine's folder order and the effect library's layout.

The folder order: the engine's folders include one another in one direction only.

    platform -> common -> curves -> project -> render -> effects
             -> (text, shapes, particles, native) -> host -> apps

A file under one of these folders may include (#include "<folder>/...") only its own folder and
the folders to its left; the four folders in parentheses are one level and do not include one
another. tests/ and bench/ may include anything, and nothing else may include them.

The category rule of effects/library/:
  - a category folder is catN_<name>/; it holds family folders N_<id>_<name>/ (N its own number),
    or kind folders holding the family folders (then every family of the category sits in a
    kind), testing/, README.md, the category's shared helpers (ET*.h / ET*.cpp, ZR*.h, GLSL) and
    the tests of those helpers (*_test.cpp); a family folder holds files only;
  - one family folder per effect id in a category;
  - test-support headers (*TestSupport.h, and any other file outside *_test.cpp that includes
    GoogleTest or the test-support library "support/...") sit in the category's testing/, which
    holds headers and tests only (any other .cpp there would be built into the engine);
  - file and folder names are ASCII.

The include rule between categories: a file of category A includes only
  (a) its own category's files,
  (b) the headers of a family of the child-effect tier (TIER: the families other categories
      create as children),
  (c) effects/framework and the lower folders;
a tier family is held to the same rule (it may include other tier families, never a non-tier
family of another category). A testing/ header is included only by *_test.cpp files and other
testing/ headers.

Usage: python3 scripts/check_layers.py [--root DIR] [--self-test] [--only-includes]
Prints one line per offence (path[:line]: the rule broken) and exits 1 when there is any; exits 0
otherwise. --only-includes checks the includes only (the folder order, the tier and testing/
includes), not the shapes and names of the library's folders.
"""
import argparse
import os
import re
import sys

# Level of each folder: a folder may include the folders of a lower level and itself.
LEVELS = {
    "platform": 0,
    "common": 1,
    "curves": 2,
    "project": 3,
    "render": 4,
    "effects": 5,
    "text": 6,
    "shapes": 6,
    "particles": 6,
    "native": 6,
    "host": 7,
    "apps": 8,
}
# Folders only the test and benchmark code may include.
TOP_ONLY = ("tests", "bench")
EXTENSIONS = (".h", ".hpp", ".inl", ".cpp", ".c")

# Includes that break the order and must stay, as (including file, included path): reason.
# Every entry must still match an include, so the table cannot outlive its reason.
EXCEPTIONS = {
}

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([A-Za-z0-9_.+-]+)/([^">]*)[">]')


def check_text(path, text, exceptions, used):
    """The offences of one file (path relative to the root, with '/'), as (line, message)."""
    folder = path.split("/", 1)[0]
    level = LEVELS[folder]
    offences = []
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        target = match.group(1)
        included = target + "/" + match.group(2)
        if target in TOP_ONLY:
            rule = f"{folder}/ must not include {target}/ (only tests/ and bench/ may)"
        elif target in LEVELS and target != folder and LEVELS[target] >= level:
            if LEVELS[target] == level:
                rule = f"{folder}/ must not include {target}/ (same level: the two do not include each other)"
            else:
                rule = f"{folder}/ must not include {target}/ ({target} is above {folder} in the order)"
        else:
            continue
        key = (path, included)
        if key in exceptions:
            used.add(key)
            continue
        offences.append((number, f'#include "{included}": {rule}'))
    return offences


def source_files(root):
    for folder in LEVELS:
        base = os.path.join(root, folder)
        for directory, subdirs, files in os.walk(base):
            subdirs.sort()
            for name in sorted(files):
                if name.endswith(EXTENSIONS):
                    full = os.path.join(directory, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/"), full


def run(files, exceptions):
    """files: iterable of (relative path, text). Returns the report lines."""
    used = set()
    report = []
    for path, text in files:
        for number, message in check_text(path, text, exceptions, used):
            report.append(f"{path}:{number}: {message}")
    for path, included in sorted(set(exceptions) - used):
        report.append(f'{path}: stale exception: it no longer includes "{included}"; remove its row from EXCEPTIONS')
    return report


# ---- the effect library ------------------------------------------------------------------------

LIBRARY = "effects/library/"
# The child-effect tier: the families (by "<category>_<id>") whose headers the other categories
# include, to create them as children of their own effects.
TIER = {
    "0_100",  # show points: marks a point of a parent's schema
    "1_1",  # transform
    "1_7",  # dilate / erode
    "1_22",  # displacement map
    "1_25",  # pixelate with cell shapes
    "1_41",  # turbulent displacement
    "2_3",  # unMult
    "2_60",  # mask blend
    "2_999",  # blend dispatcher
    "3_8",  # extract colour
    "3_11",  # tritone
    "3_19",  # specular (colour-light) map
    "3_27",  # deep glow
    "3_40",  # RGB split
    "3_75",  # glow
    "3_99",  # HDR post glow
    "3_2108",  # mosaic tiles (the tile blend-mode list of the mosaic looks)
    "4_0",  # Gaussian blur
    "4_2",  # unsharp mask
    "4_6",  # Kawase and dual Kawase blurs
    "4_74",  # lookup find edges
    "4_75",  # Scharr edge map
    "5_23",  # block dissolve
    "5_29",  # hexagonal array
    "6_5",  # fractal noise clouds and turbulence
    "6_6",  # fractal noise turbulence with a speed table
    "6_7",  # cell pattern
}
HEADERS = (".h", ".hpp", ".inl")
CATEGORY = re.compile(r"^cat(\d+)_[A-Za-z0-9]+(?:_[A-Za-z0-9]+)*$")
FAMILY = re.compile(r"^(\d+)_(\d+)_[A-Za-z0-9][A-Za-z0-9_-]*$")
LIBRARY_INCLUDE = re.compile(r'^\s*#\s*include\s*["<](effects/library/[^">]*)[">]')
# What makes a file a test-only helper: GoogleTest or the test-support library (tests/support).
TEST_ONLY_INCLUDE = re.compile(r'^\s*#\s*include\s*(?:<(?:gtest|gmock)/|"support/)')


def is_test(name):
    return name.endswith("_test.cpp")


def family_of(parts):
    """The "<category>_<id>" of the first family folder among the folders of parts, else None."""
    for part in parts[:-1]:
        m = FAMILY.match(part)
        if m:
            return f"{m.group(1)}_{m.group(2)}"
    return None


def in_testing(parts):
    """Whether the path (parts after effects/library/) is under a category's testing/."""
    return len(parts) > 2 and parts[1] == "testing"


def check_library_includes(path, text, tier):
    """The include offences of one library file: (line, message)."""
    parts = path[len(LIBRARY):].split("/")
    own_category = parts[0]
    own_family = family_of(parts)
    test_side = is_test(parts[-1]) or in_testing(parts)
    offences = []
    for number, line in enumerate(text.splitlines(), 1):
        match = LIBRARY_INCLUDE.match(line)
        if not match:
            continue
        included = match.group(1)
        target = included[len(LIBRARY):].split("/")
        if in_testing(target) and not test_side:
            offences.append((number, f'#include "{included}": a testing/ header is included only by *_test.cpp files '
                                     "and other testing/ headers, never by an engine source"))
            continue
        if target[0] == own_category:
            continue
        family = family_of(target)
        if family in tier and target[-1].endswith(HEADERS):
            continue
        if family in tier:
            rule = f"includes a source of the tier family {family} of {target[0]}/: include its headers only"
        elif family is None:
            rule = (f"includes a file of {target[0]}/ outside its families: another category's shared helpers "
                    "and testing/ are its own")
        elif own_family in tier:
            rule = (f"the tier family {own_family} includes {family}, a family of {target[0]}/ outside the child-effect "
                    "tier: a tier family includes only tier families of other categories")
        else:
            rule = (f"includes {family}, a family of {target[0]}/ outside the child-effect tier: create it by key, "
                    "or make it a tier family (TIER in scripts/check_layers.py)")
        offences.append((number, f'#include "{included}": {rule}'))
    return offences


def check_library_layout(paths, texts, tier):
    """The category rule over the library's files (paths relative to the root, texts by path of the
    source files): the report lines, by path."""
    report = []
    tree = {}  # folder (tuple of parts under effects/library) -> (set of sub-folders, list of files)
    for path in paths:
        parts = tuple(path[len(LIBRARY):].split("/"))
        for depth in range(len(parts)):
            folder = parts[:depth]
            subs, files = tree.setdefault(folder, (set(), []))
            if depth < len(parts) - 1:
                subs.add(parts[depth])
            else:
                files.append(parts[depth])

    def where(folder, name=None):
        return LIBRARY + "/".join(folder + ((name,) if name else ()))

    # ASCII names, once per file or folder.
    named = set()
    for path in paths:
        parts = tuple(path[len(LIBRARY):].split("/"))
        for depth in range(1, len(parts) + 1):
            part = parts[depth - 1]
            if parts[:depth] not in named and not part.isascii():
                named.add(parts[:depth])
                report.append(f"{where(parts[:depth])}: a non-ASCII name (file and folder names are ASCII; the files of "
                              "a class with other characters are named ETEffect_<key>.<ext>)")

    root_subs, root_files = tree.get((), (set(), []))
    for name in sorted(root_files):
        report.append(f"{where((), name)}: effects/library/ holds only category folders catN_<name>/")
    families_by_id = {}
    for category in sorted(root_subs):
        m = CATEGORY.match(category)
        if not m:
            report.append(f"{where((category,))}: not a category folder catN_<name>")
            continue
        number = m.group(1)
        subs, files = tree[(category,)]
        kinds = sorted(s for s in subs if s != "testing" and not FAMILY.match(s)
                       and any(FAMILY.match(t) for t in tree[(category, s)][0]))
        family_folders = []  # (folder tuple)
        for sub in sorted(subs):
            folder = (category, sub)
            if sub == "testing":
                continue
            if FAMILY.match(sub):
                if kinds:
                    report.append(f"{where(folder)}: a family folder at the category root, but the families of "
                                  f"{category}/ sit in kind folders ({', '.join(k + '/' for k in kinds)})")
                family_folders.append(folder)
            elif sub in kinds:
                kind_subs, kind_files = tree[folder]
                for name in sorted(kind_subs):
                    if FAMILY.match(name):
                        family_folders.append(folder + (name,))
                    else:
                        report.append(f"{where(folder + (name,))}: not a family folder {number}_<id>_<name> "
                                      "(a kind folder holds family folders only)")
                for name in sorted(kind_files):
                    if name != "README.md" and not test_only(folder + (name,), texts):
                        report.append(f"{where(folder, name)}: a file in a kind folder (a kind folder holds family "
                                      "folders only; the category's shared files sit at its root)")
            elif not tree[folder][0] and all(name == "README.md" for name in tree[folder][1]):
                report.append(f"{where(folder)}: a kind folder without family folders")
            else:
                report.append(f"{where(folder)}: neither a family folder {number}_<id>_<name> nor a kind folder "
                              "(holding family folders)")
        for folder in family_folders:
            fm = FAMILY.match(folder[-1])
            if fm.group(1) != number:
                report.append(f"{where(folder)}: a family folder of category {fm.group(1)} in {category}/ "
                              f"(its families are {number}_<id>_<name>)")
            family_id = f"{fm.group(1)}_{fm.group(2)}"
            if family_id in families_by_id:
                report.append(f"{where(folder)}: a second family folder of {family_id} "
                              f"(the first is {where(families_by_id[family_id])})")
            else:
                families_by_id[family_id] = folder
            fsubs, _ = tree[folder]
            for name in sorted(fsubs):
                report.append(f"{where(folder + (name,))}: a folder inside a family folder (a family folder holds "
                              "its files only)")
        for name in sorted(files):
            if name == "README.md" or is_test(name) or test_only((category, name), texts):
                continue
            if not name.endswith(HEADERS + (".cpp", ".c", ".glsl")):
                report.append(f"{where((category,), name)}: a category root holds family or kind folders, testing/, "
                              "README.md, the shared helpers (sources, headers, GLSL) and their tests only")
        # testing/ is the category's, at its root: headers and tests only.
        if "testing" in subs:
            for path in paths:
                parts = tuple(path[len(LIBRARY):].split("/"))
                if parts[:2] == (category, "testing") and parts[-1].endswith((".cpp", ".c")) and not is_test(parts[-1]):
                    report.append(f"{path}: testing/ holds headers and tests only (a source here would be built "
                                  "into the engine)")
    for family_id in sorted(set(tier) - set(families_by_id)):
        report.append(f"scripts/check_layers.py: the tier family {family_id} has no family folder (remove it from TIER)")
    # Test-only files sit in testing/, wherever they are; a testing/ folder sits at a category root.
    for path in paths:
        parts = tuple(path[len(LIBRARY):].split("/"))
        if "testing" in parts[2:-1]:
            report.append(f"{path}: a testing/ folder belongs at the category root ({LIBRARY}{parts[0]}/testing/)")
        elif len(parts) > 1 and not in_testing(parts) and test_only(parts, texts):
            report.append(f"{path}: a test-support file outside testing/ (it belongs in {LIBRARY}{parts[0]}/testing/)")
    return report


def test_only(parts, texts):
    """Whether the library file (parts under effects/library) is a test-only helper: a
    *TestSupport header, or a file other than a test that includes GoogleTest or tests/support."""
    name = parts[-1]
    if is_test(name):
        return False
    if re.search(r"TestSupport\.(h|hpp|inl)$", name):
        return True
    text = texts.get(LIBRARY + "/".join(parts), "")
    return any(TEST_ONLY_INCLUDE.match(line) for line in text.splitlines())


def run_library(paths, texts, tier, only_includes=False):
    """The library's offences: paths of every file under effects/library/, texts of its sources."""
    report = []
    if not only_includes:
        report += check_library_layout(paths, texts, tier)
    for path in sorted(texts):
        for number, message in check_library_includes(path, texts[path], tier):
            report.append(f"{path}:{number}: {message}")
    return report


def read_all(root):
    for path, full in source_files(root):
        with open(full, encoding="utf-8", errors="replace") as f:
            yield path, f.read()


def library_paths(root):
    """Every file under effects/library/, relative to the root."""
    base = os.path.join(root, LIBRARY)
    for directory, subdirs, files in os.walk(base):
        subdirs.sort()
        for name in sorted(files):
            yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def check_tree(root, only_includes=False):
    """Every offence of the tree at root: the folder order, then the library's rules."""
    files = list(read_all(root))
    report = run(files, EXCEPTIONS)
    texts = {path: text for path, text in files if path.startswith(LIBRARY)}
    return report + run_library(list(library_paths(root)), texts, TIER, only_includes)


def self_test_order():
    """The folder order on an in-memory fixture, with the exceptions table."""
    fixture = [
        ("project/a.h", '#include "common/x.h"\n#include "project/b.h"\n  #  include "render/c.h"\n'),
        ("render/d.cpp", '#include "project/a.h"\n#include <vector>\n#include "host/e.h"\n'),
        ("text/f.h", '#include "shapes/g.h"\n#include "effects/h.h"\n'),
        ("platform/i.cpp", '// #include "apps/j.h"\n#include "tests/k.h"\n'),
        ("apps/l.cpp", '#include "host/m.h"\n#include "platform/n.h"\n'),
        ("curves/o.cpp", '#include <project/p.h>\n'),
    ]
    expected = [
        "project/a.h:3: render",
        "render/d.cpp:3: host",
        "text/f.h:1: shapes",
        "platform/i.cpp:2: tests",
        "curves/o.cpp:1: project",
    ]
    report = run(fixture, {})
    got = [f"{line.split(': ', 1)[0]}: {line.split(chr(34))[1].split('/')[0]}" for line in report]
    failures = []
    if got != expected:
        failures.append(f"offences {got} != {expected}")
    # An exception silences its include; one that matches nothing is reported as stale.
    report = run(fixture, {("render/d.cpp", "host/e.h"): "fixture", ("apps/l.cpp", "effects/q.h"): "stale"})
    if any(line.startswith("render/d.cpp:3:") for line in report):
        failures.append("the exception did not silence render/d.cpp:3")
    if not any("stale exception" in line and line.startswith("apps/l.cpp") for line in report):
        failures.append("the stale exception was not reported")
    return failures


L = LIBRARY
# A small library: (path, text). The includes are of the tier {4_0, 2_999, 1_7} (and 9_9, which has
# no folder), the folders cover every shape of the category rule.
LIBRARY_FIXTURE = [
    # Allowed: a tier header (also one inside a kind folder), the own category, the framework.
    (L + "cat3_colour/3_77_fastGlow/ETEffect_3_77_0_fastGlow.cpp",
     '#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.h"\n'
     '#include "effects/library/cat4_blur/4_17_medianBlur/ETMedianBlurShared.h"\n'
     '#include "effects/library/cat3_colour/ETLevelRangeMeasure.h"\n'
     '#include "effects/framework/core/ETEffect.h"\n'
     '  # include <effects/library/cat4_blur/ETSpinStepIteration.h>\n'
     '#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.cpp"\n'
     '#include "effects/library/cat1_distort/optics/1_7_dilateErode/ETEffect_1_7_5_dilateErode.h"\n'
     '// #include "effects/library/cat4_blur/4_17_medianBlur/ETMedianBlurShared.h"\n'),
    (L + "cat3_colour/3_77_fastGlow/ETEffect_3_77_0_fastGlow.h", ""),
    (L + "cat3_colour/3_77_fastGlow/fastGlow_test.cpp",
     '#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"\n'
     '#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"\n'),
    (L + "cat3_colour/ETLevelRangeMeasure.h", ""),
    (L + "cat3_colour/testing/Cat3TestSupport.h", '#include "support/EffectFamilyTestSupport.h"\n'),
    (L + "cat3_colour/README.md", ""),
    # A tier family includes another tier family (allowed) and a non-tier family of category 3.
    (L + "cat4_blur/4_0_guassBlur/ETGuassBlurBases.cpp",
     '#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"\n'
     '#include "effects/library/cat3_colour/3_77_fastGlow/ETEffect_3_77_0_fastGlow.h"\n'),
    (L + "cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.h", ""),
    (L + "cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.cpp", ""),
    (L + "cat4_blur/4_0_guassBlur/guassBlur_test.cpp", '#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"\n'),
    (L + "cat4_blur/4_17_medianBlur/ETMedianBlurShared.h", ""),
    # An engine source including a testing/ header; testing/ headers including each other.
    (L + "cat4_blur/4_7_boxBlur/ETBoxBlurShared.cpp", '#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"\n'),
    (L + "cat4_blur/testing/Cat4TestSupport.h", '#include "effects/library/cat4_blur/testing/Cat4Images.h"\n'),
    (L + "cat4_blur/testing/Cat4Images.h", ""),
    (L + "cat4_blur/testing/Cat4Helper.cpp", ""),
    (L + "cat4_blur/ETSpinStepIteration.h", ""),
    (L + "cat4_blur/spinStep_test.cpp", ""),
    (L + "cat4_blur/README.md", ""),
    (L + "cat4_blur/ETStray.shader", ""),
    # Test-only helpers outside testing/: by name, and by what they include.
    (L + "cat4_blur/4_18_emboss/EmbossTestSupport.h", ""),
    (L + "cat4_blur/Cat4BilinearReference.h", '#include <cmath>\n#include "support/EffectFamilyTestSupport.h"\n'),
    # A non-ASCII name, a family of another category's number, a second folder of one id, a family
    # inside a family, a testing/ folder inside a family.
    (L + "cat4_blur/4_24_MXSharpen3/ETEffect_4_24_0_MX\u9510\u53163.shader", ""),
    (L + "cat4_blur/3_5_stray/ETEffect_3_5_0_stray.cpp", ""),
    (L + "cat4_blur/4_0_copy/ETEffect_4_0_0_copy.h", ""),
    (L + "cat4_blur/4_7_boxBlur/4_8_inner/ETEffect_4_8_0_inner.h", ""),
    (L + "cat4_blur/4_7_boxBlur/testing/BoxTestSupport.h", ""),
    (L + "cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h", ""),
    # Category 1 sits in kinds: a family at its root is misplaced; a kind holds families only.
    (L + "cat1_distort/optics/1_7_dilateErode/ETEffect_1_7_5_dilateErode.h", ""),
    (L + "cat1_distort/optics/README.md", ""),
    (L + "cat1_distort/optics/ETOpticsShared.h", ""),
    (L + "cat1_distort/1_9_rootFamily/ETEffect_1_9_0_rootFamily.h", ""),
    (L + "cat1_distort/cornerpin/README.md", ""),
    # Category 5 with a group folder of sources (neither a family nor a kind) and a right family.
    (L + "cat5_key/linearKey/ETLinearKeyEffects.cpp", ""),
    (L + "cat5_key/5_3_linearKey/ETEffect_5_3_0_linearKey.cpp", ""),
    (L + "cat5_key/5_3_linearKey/linearKey_test.cpp", ""),
    (L + "cat5_key/shaderContract_test.cpp", ""),
    (L + "cat_misc/notes.txt", ""),
]
LIBRARY_TIER = {"4_0", "2_999", "1_7", "9_9"}
# Every offence of the fixture: (start of the line up to ": ", a part of the rule), in any order.
LIBRARY_EXPECTED_INCLUDES = [
    (L + "cat3_colour/3_77_fastGlow/ETEffect_3_77_0_fastGlow.cpp:2", "4_17, a family of cat4_blur/ outside the child-effect tier"),
    (L + "cat3_colour/3_77_fastGlow/ETEffect_3_77_0_fastGlow.cpp:5", "a file of cat4_blur/ outside its families"),
    (L + "cat3_colour/3_77_fastGlow/ETEffect_3_77_0_fastGlow.cpp:6", "a source of the tier family 4_0"),
    (L + "cat3_colour/3_77_fastGlow/fastGlow_test.cpp:2", "a file of cat4_blur/ outside its families"),
    (L + "cat4_blur/4_0_guassBlur/ETGuassBlurBases.cpp:2", "the tier family 4_0 includes 3_77"),
    (L + "cat4_blur/4_7_boxBlur/ETBoxBlurShared.cpp:1", "a testing/ header is included only by *_test.cpp"),
]
LIBRARY_EXPECTED_LAYOUT = [
    (L + "cat4_blur/4_24_MXSharpen3/ETEffect_4_24_0_MX\u9510\u53163.shader", "non-ASCII name"),
    (L + "cat4_blur/3_5_stray", "a family folder of category 3 in cat4_blur/"),
    (L + "cat4_blur/4_0_guassBlur", "a second family folder of 4_0"),
    (L + "cat4_blur/4_7_boxBlur/4_8_inner", "a folder inside a family folder"),
    (L + "cat4_blur/4_7_boxBlur/testing", "a folder inside a family folder"),
    (L + "cat4_blur/4_7_boxBlur/testing/BoxTestSupport.h", "a testing/ folder belongs at the category root"),
    (L + "cat4_blur/4_18_emboss/EmbossTestSupport.h", "a test-support file outside testing/"),
    (L + "cat4_blur/Cat4BilinearReference.h", "a test-support file outside testing/"),
    (L + "cat4_blur/ETStray.shader", "a category root holds"),
    (L + "cat4_blur/testing/Cat4Helper.cpp", "testing/ holds headers and tests only"),
    (L + "cat1_distort/1_9_rootFamily", "a family folder at the category root"),
    (L + "cat1_distort/optics/ETOpticsShared.h", "a file in a kind folder"),
    (L + "cat1_distort/cornerpin", "a kind folder without family folders"),
    (L + "cat5_key/linearKey", "neither a family folder 5_<id>_<name> nor a kind folder"),
    (L + "cat_misc", "not a category folder"),
    ("scripts/check_layers.py", "the tier family 9_9 has no family folder"),
]


def expect_report(report, expected, what):
    """The failures of a report against its expected (prefix, part of the rule) lines."""
    failures = []
    unmatched = list(report)
    for prefix, part in expected:
        hits = [line for line in unmatched if line.startswith(prefix + ": ") and part in line]
        if len(hits) != 1:
            failures.append(f"{what}: expected one offence {prefix}: ...{part}..., got {len(hits)}")
        else:
            unmatched.remove(hits[0])
    failures += [f"{what}: unexpected offence {line}" for line in unmatched]
    return failures


def self_test_library():
    """The category rule and the tier rule on the in-memory library."""
    paths = [path for path, _ in LIBRARY_FIXTURE]
    texts = {path: text for path, text in LIBRARY_FIXTURE if path.endswith(EXTENSIONS)}
    failures = expect_report(run_library(paths, texts, LIBRARY_TIER),
                             LIBRARY_EXPECTED_LAYOUT + LIBRARY_EXPECTED_INCLUDES, "library")
    # --only-includes: the same include offences, none of the folder rule.
    failures += expect_report(run_library(paths, texts, LIBRARY_TIER, only_includes=True),
                              LIBRARY_EXPECTED_INCLUDES, "library, includes only")
    return failures


def self_test():
    failures = self_test_order() + self_test_library()
    for failure in failures:
        print(f"check_layers self-test: {failure}")
    print("check_layers self-test: " + ("failed" if failures else "passed"))
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--self-test", action="store_true", help="check the checker on in-memory fixtures")
    parser.add_argument("--only-includes", action="store_true",
                        help="check the includes only, not the shapes and names of the library's folders")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    report = check_tree(args.root, args.only_includes)
    for line in report:
        print(line)
    if report:
        print(f"check_layers: {len(report)} offence(s) against the folder order and the effect library's layout",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
