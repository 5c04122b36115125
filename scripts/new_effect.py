#!/usr/bin/env python3
"""Writes the skeleton of one effect class into its family folder.

    scripts/new_effect.py KEY [--kind KIND] [--name NAME] [--root DIR]
    scripts/new_effect.py --self-test

Reads KEY's row (key TAB class name) from effects/framework/factory/ETEffectRegistrationTable.tsv,
finds the category folder effects/library/cat<N>_*/ and the family folder of the key's effect id:
an existing "<N>_<id>_*" folder wherever it is in the category, else a new "<N>_<id>_<name>"
folder (name: NAME, else the ASCII part of the class name after "ETEffect_<key>_") at the
category root, or, in a category whose families sit in kind folders, in the kind folder KIND
(required there: the scaffold does not guess a kind). It writes there:

  <File>.h / <File>.cpp     the class, with GetParameters / GetEffectDescription / GetVersion
                            placeholders and its ET_REGISTER_EFFECT line
  <File>.shader             one pass that reads _InputTex
  <name>_test.cpp           a family test on the test-support library that FAILS until the effect
                            draws something other than a copy of its input (replace it with the
                            family's real checks)

<File> is the class name, or "ETEffect_<key>" when the class name has other than ASCII
characters (the shader lookup finds such a class's shader by its key). Files that exist are left
alone. Nothing else of the tree changes: the class binds itself to its table row, the shader is
found by its class name, the test is picked up by the category's test binary
(test_effects_<category folder>) at the next configure.
"""
import argparse
import pathlib
import re
import shutil
import sys
import tempfile

TABLE = "effects/framework/factory/ETEffectRegistrationTable.tsv"
FAMILY = re.compile(r"^(\d+)_(\d+)_[A-Za-z0-9][A-Za-z0-9_-]*$")


class ScaffoldError(Exception):
    pass


def read_row(root: pathlib.Path, key: str):
    table = root / TABLE
    for number, line in enumerate(table.read_text(encoding="utf-8").splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) != 2:
            raise ScaffoldError(f"{table}:{number}: expected 'key<TAB>class name'")
        if parts[0] == key:
            return parts[1]
    raise ScaffoldError(f"{key}: no row in {table} (add the row first: key<TAB>class name)")


def kind_folders(category: pathlib.Path):
    """The category's kind folders: the folders at its root holding family folders."""
    return sorted(p.name for p in category.iterdir()
                  if p.is_dir() and p.name != "testing" and not FAMILY.match(p.name)
                  and any(q.is_dir() and FAMILY.match(q.name) for q in p.iterdir()))


def family_folder(category: pathlib.Path, cat: str, effect_id: str, name: str, kind, quiet=False):
    """The family folder of the effect id: the existing one wherever it is, else a new one by the
    layout rule (at the category root, or in the kind folder where the category has kinds)."""
    prefix = f"{cat}_{effect_id}_"
    existing = sorted(p for p in category.rglob(prefix + "*") if p.is_dir() and FAMILY.match(p.name))
    if len(existing) > 1:
        raise ScaffoldError(f"two family folders of {cat}_{effect_id}: " + ", ".join(map(str, existing)))
    if existing:
        if kind and existing[0].parent.name != kind and not quiet:
            print(f"note: the family folder of {cat}_{effect_id} is {existing[0]}, not in {kind}/")
        return existing[0]
    kinds = kind_folders(category)
    if not kinds:
        if kind:
            raise ScaffoldError(f"{category.name}/ has no kind folders: its families sit at its root (drop --kind)")
        return category / f"{prefix}{name}"
    if not kind:
        raise ScaffoldError(f"the families of {category.name}/ sit in kind folders: choose one with --kind "
                            f"({', '.join(kinds)}; see {category.name}/README.md)")
    folder = category / kind
    if not folder.is_dir() or kind == "testing" or FAMILY.match(kind) or "/" in kind:
        raise ScaffoldError(f"{kind}: not a kind folder of {category.name}/ ({', '.join(kinds)}); "
                            "create a new kind's folder first")
    return folder / f"{prefix}{name}"


HEADER = """#pragma once
// {cls}: TODO one line on what the effect draws.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {{

class {cls} final : public ETEffect {{
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
}};

}}  // namespace ET
"""

SOURCE = """#include "{header}"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {{

// TODO: the effect's description text, "<{key}>[title]".
std::string {cls}::GetEffectDescription() {{ return "<{key}>[TODO]"; }}

// TODO: the effect's version date.
std::int32_t {cls}::GetVersion() {{ return 0; }}

// TODO: the effect's parameters, in order.
ETEffectParamList {cls}::GetParameters() {{
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    return list;
}}

ET_REGISTER_EFFECT({cls});

}}  // namespace ET
"""

SHADER = """// {cls}. TODO: the effect's passes; the family's GLSL comes from #include "<name>.glsl" (see
// docs/adding-an-effect.md), GLSL shared by several categories from #include "lib/...".
#property _InputTex texture black
#pass 0 blend=off
void main() {{
    fragColor = texture(_InputTex, v_uv);
}}
"""

TEST = """// The {family} family. SKELETON: this test fails until the effect draws something other than a
// copy of its input; replace it with the family's real checks (values computed by hand or by a
// CPU formula, never read back from the effect), then delete this note. The category's test
// binary runs on the GPU device of the test main (tests/support/GpuTestEnvironment.h); the
// family test helpers (fixtures, effects by key, rendering, read-back, schema checks) are
// tests/support/EffectFamilyTestSupport.h.
#include <gtest/gtest.h>

#include "support/EffectFamilyTestSupport.h"

namespace {ns} {{
namespace {{

using namespace efftest;

TEST({suite}, SkeletonDrawsSomethingOtherThanACopyOrBlack) {{
    const Image input = GradientFixture();
    auto effect = MakeLoaded("{key}");
    const Image got = RenderRoot(*effect, input);
    EXPECT_GT(MaxDifference(got, input), 1)
        << "{cls} is a skeleton: it copies its input. Write the effect's schema and passes and replace "
           "this test with the family's real checks.";
    EXPECT_FALSE(got == Flat(input.w, input.h, {{0, 0, 0, 0}})) << "{cls} is a skeleton: it draws nothing.";
}}

}}  // namespace
}}  // namespace {ns}
"""


def test_namespace(stem: str) -> str:
    """The namespace of a test source's own code (tests/CMakeLists.txt): its stem in snake case,
    ending in _test. A test binary compiles its sources in unity batches, so no two files of a
    binary may share a namespace or leave names in the global one."""
    name = re.sub(r"([A-Z]+)([A-Z][a-z])", r"\1_\2", stem.replace("-", "_"))
    name = re.sub(r"([0-9])([A-Z][a-z])", r"\1_\2", re.sub(r"([a-z])([A-Z])", r"\1_\2", name)).lower()
    name = re.sub(r"_?test$", "", name) + "_test"
    return "effect_" + name if name[0].isdigit() else name


def write(path: pathlib.Path, text: str, quiet=False):
    if path.exists():
        if not quiet:
            print(f"kept     {path}")
        return
    path.write_text(text, encoding="utf-8")
    if not quiet:
        print(f"written  {path}")


def scaffold(root: pathlib.Path, key: str, kind=None, name=None, quiet=False) -> pathlib.Path:
    """Writes the skeleton of KEY's class; returns its family folder."""
    m = re.fullmatch(r"(\d+)_(\d+)_(\d+)", key)
    if not m:
        raise ScaffoldError(f"{key}: not an effect key (digits_digits_digits)")
    cat, effect_id = m.group(1), m.group(2)
    cls = read_row(root, key)
    library = root / "effects/library"
    categories = [p for p in library.glob(f"cat{cat}_*") if p.is_dir()]
    if len(categories) != 1:
        raise ScaffoldError(f"{key}: expected one folder effects/library/cat{cat}_*/, found {len(categories)}")
    if name is None:
        name = re.sub(r"[^A-Za-z0-9_]", "", cls[len(f"ETEffect_{key}_"):] if cls.startswith(f"ETEffect_{key}_") else "")
    elif not FAMILY.match(f"{cat}_{effect_id}_{name}"):
        raise ScaffoldError(f"{name}: a family name is ASCII letters, digits, '_' and '-'")
    family = family_folder(categories[0], cat, effect_id, name, kind, quiet)
    if not family.exists() and not FAMILY.match(family.name):
        raise ScaffoldError(f"{cls}: its name gives no ASCII family folder name: name the folder with --name")
    family.mkdir(parents=True, exist_ok=True)
    # A class name with other than ASCII characters: its files are named by key.
    stem = cls if cls.isascii() else f"ETEffect_{key}"
    header = family / f"{stem}.h"
    rel_header = header.relative_to(root).as_posix()
    family_name = family.name.split("_", 2)[2]
    suite = "Skeleton_" + re.sub(r"\W", "", cls.encode("ascii", "ignore").decode())
    write(header, HEADER.format(cls=cls), quiet)
    write(family / f"{stem}.cpp", SOURCE.format(cls=cls, key=key, header=rel_header), quiet)
    write(family / f"{stem}.shader", SHADER.format(cls=cls), quiet)
    test = TEST.format(cls=cls, key=key, family=family.name, suite=suite, ns=test_namespace(f"{family_name}_test"))
    write(family / f"{family_name}_test.cpp", test, quiet)
    if not quiet:
        print(f"next: write {cls} (schema, description, version, passes), then build and run "
              f"test_effects_{categories[0].name}")
    return family


# ---- self-test: the scaffold on a copy of the library's folders ---------------------------------

SELF_TEST_ROWS = [
    ("9_950_0", "ETEffect_9_950_0_selfComposite"),
    ("5_950_0", "ETEffect_5_950_0_selfKey"),
    ("1_950_0", "ETEffect_1_950_0_selfWarp"),
    ("4_0_950", "ETEffect_4_0_950_otherName"),
    ("4_950_0", "ETEffect_4_950_0_MX\u9510\u5316"),
    ("3_950_0", "ETEffect_3_950_0_\u8c03\u8272"),
]


def self_test(source_root: pathlib.Path) -> int:
    failures = []

    def expect(condition, message):
        if not condition:
            failures.append(message)

    def refuses(root, key, **options):
        try:
            scaffold(root, key, quiet=True, **options)
        except ScaffoldError as error:
            return str(error)
        return None

    with tempfile.TemporaryDirectory(prefix="new_effect_self_test_") as temp:
        root = pathlib.Path(temp)
        # The library's folders (and READMEs), without their files; a table of made-up keys.
        shutil.copytree(source_root / "effects/library", root / "effects/library",
                        ignore=lambda d, names: [n for n in names if (pathlib.Path(d) / n).is_file() and n != "README.md"])
        (root / TABLE).parent.mkdir(parents=True)
        (root / TABLE).write_text("".join(f"{k}\t{c}\n" for k, c in SELF_TEST_ROWS), encoding="utf-8")
        lib = root / "effects/library"
        kinds = kind_folders(next(lib.glob("cat1_*")))
        expect(kinds, "cat1 has no kind folders in the copy: the kind checks below need them")

        composite = scaffold(root, "9_950_0", kind="glow", quiet=True)
        expect(composite == lib / "cat9_composite/glow/9_950_selfComposite", f"9_950_0 landed in {composite}")
        for f in ("ETEffect_9_950_0_selfComposite.h", "ETEffect_9_950_0_selfComposite.cpp",
                  "ETEffect_9_950_0_selfComposite.shader", "selfComposite_test.cpp"):
            expect((composite / f).is_file(), f"9_950_0: no {f}")
        key5 = scaffold(root, "5_950_0", quiet=True)
        expect(key5 == lib / "cat5_key/5_950_selfKey", f"5_950_0 landed in {key5}")

        test = (key5 / "selfKey_test.cpp").read_text(encoding="utf-8")
        expect('#include "support/EffectFamilyTestSupport.h"' in test, "the skeleton test does not use the support library")
        expect("platform/gpu" not in test and "Texture2D" not in test, "the skeleton test draws with raw GPU calls")
        expect('MakeLoaded("5_950_0")' in test, "the skeleton test does not create its key")
        expect("namespace self_key_test {\nnamespace {" in test and test.endswith("}  // namespace self_key_test\n"),
               "the skeleton test's code is not in a namespace of its own")
        expect("MaxDifference(got, input), 1" in test, "the skeleton test does not fail on a copy of its input")
        source = (key5 / "ETEffect_5_950_0_selfKey.cpp").read_text(encoding="utf-8")
        expect('#include "effects/library/cat5_key/5_950_selfKey/ETEffect_5_950_0_selfKey.h"' in source,
               "the source does not include its header by its library path")
        expect("ET_REGISTER_EFFECT(ETEffect_5_950_0_selfKey);" in source, "the source does not bind its class")

        # A category of kinds: no guess without --kind, an unknown kind refused, a known one used.
        expect(refuses(root, "1_950_0") and not list(lib.rglob("1_950_*")), "1_950_0 was placed without a kind")
        expect(refuses(root, "1_950_0", kind="nowhere"), "1_950_0 was placed in an unknown kind")
        expect(refuses(root, "5_950_0", kind="stripe") is None, "the existing family folder of 5_950 was not used")
        expect(refuses(root, "9_950_0", kind="x") is None, "an existing family with --kind was refused")
        if kinds:
            warp = scaffold(root, "1_950_0", kind=kinds[0], quiet=True)
            expect(warp == lib / f"cat1_distort/{kinds[0]}/1_950_selfWarp", f"1_950_0 landed in {warp}")
        # An existing family folder of the id is used, wherever it is.
        gauss = scaffold(root, "4_0_950", quiet=True)
        expect(gauss.parent == lib / "cat4_blur" and gauss.name.startswith("4_0_") and len(list(lib.glob("cat4_blur/4_0_*"))) == 1,
               f"4_0_950 landed in {gauss}")
        # Class names with other characters: files by key, the folder by the ASCII part or --name.
        mx = scaffold(root, "4_950_0", quiet=True)
        expect(mx == lib / "cat4_blur/4_950_MX", f"4_950_0 landed in {mx}")
        expect(sorted(p.name for p in mx.iterdir()) == ["ETEffect_4_950_0.cpp", "ETEffect_4_950_0.h",
                                                        "ETEffect_4_950_0.shader", "MX_test.cpp"],
               f"4_950_0 wrote {sorted(p.name for p in mx.iterdir())}")
        expect(refuses(root, "3_950_0") and not list(lib.rglob("3_950_*")), "3_950_0 was placed without an ASCII name")
        palette = scaffold(root, "3_950_0", name="palette", quiet=True)
        expect(palette == lib / "cat3_colour/3_950_palette", f"3_950_0 landed in {palette}")

        # What the scaffold wrote follows the layout rule of the checker.
        sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
        import check_layers
        paths = [p.relative_to(root).as_posix() for p in lib.rglob("*") if p.is_file()]
        texts = {p: (root / p).read_text(encoding="utf-8") for p in paths if p.endswith(check_layers.EXTENSIONS)}
        written = [f.relative_to(root).as_posix() for f in (composite, key5, mx, palette, gauss)]
        offences = [line for line in check_layers.run_library(paths, texts, set())
                    if any(line.startswith(w + "/") or line.startswith(w + ":") for w in written)]
        expect(not offences, "the scaffold's files break the layout rule: " + "; ".join(offences))
    for failure in failures:
        print(f"new_effect self-test: {failure}")
    print("new_effect self-test: " + ("failed" if failures else "passed"))
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("key", nargs="?", help='effect key, e.g. "4_0_0"')
    parser.add_argument("--kind", help="the kind folder of a new family, in a category whose families sit in kinds")
    parser.add_argument("--name", help="the name part of a new family folder (default: from the class name)")
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parent.parent, type=pathlib.Path,
                        help="source tree (default: this script's)")
    parser.add_argument("--self-test", action="store_true", help="run the scaffold on a temporary copy of the library's folders")
    args = parser.parse_args()
    root = args.root.resolve()
    if args.self_test:
        return self_test(root)
    if not args.key:
        parser.error("KEY is required")
    try:
        scaffold(root, args.key, args.kind, args.name)
    except ScaffoldError as error:
        print(f"new_effect: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
