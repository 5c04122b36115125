#!/usr/bin/env python3
"""Writes the skeleton of one effect class into its family folder.

    scripts/new_effect.py KEY [--root DIR]

Reads KEY's row (key TAB class name) from effects/framework/factory/ETEffectRegistrationTable.tsv,
finds the category folder effects/library/cat<N>_*/ and the family folder of the key's effect id
(an existing "<cat>_<id>_*" folder anywhere under the category, else "<cat>_<id>_<name>" at the
category root, named after the class of the key), and writes there:

  <Class>.h / <Class>.cpp   the class, with GetParameters / GetEffectDescription / GetVersion
                            placeholders and its ET_REGISTER_EFFECT line
  <Class>.shader            one pass that reads _InputTex
  <name>_test.cpp           a family test that FAILS until the effect draws something other
                            than a copy of its input (replace it with the family's real checks)

Files that exist are left alone. Nothing else of the tree changes: the class binds itself to its
table row, the shader is found by its class name, the test is picked up by the category's test
binary (test_effects_<category folder>) at the next configure.
"""
import argparse
import pathlib
import re
import sys


def read_row(root: pathlib.Path, key: str):
    table = root / "effects/framework/factory/ETEffectRegistrationTable.tsv"
    for number, line in enumerate(table.read_text(encoding="utf-8").splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) != 2:
            sys.exit(f"{table}:{number}: expected 'key<TAB>class name'")
        if parts[0] == key:
            return parts[1]
    sys.exit(f"{key}: no row in {table} (add the row first: key<TAB>class name)")


def family_folder(category: pathlib.Path, cat: str, effect_id: str, class_name: str, key: str) -> pathlib.Path:
    prefix = f"{cat}_{effect_id}_"
    existing = sorted(p for p in category.rglob(prefix + "*") if p.is_dir() and p.name.startswith(prefix))
    if existing:
        return existing[0]
    name = class_name[len(f"ETEffect_{key}_"):]
    return category / f"{prefix}{name}"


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

SHADER = """// {cls}. TODO: the effect's passes; shared GLSL comes from #include "lib/..." (resources/shaders/lib/).
#property _InputTex texture black
#pass 0 blend=off
void main() {{
    fragColor = texture(_InputTex, v_uv);
}}
"""

TEST = """// The {family} family. SKELETON: this test fails until the effect draws something; replace it
// with the family's real checks (values computed by hand or by a CPU formula, never read back
// from the effect), then delete this note.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"

namespace {{

constexpr int kSize = 16;

// A known non-trivial input: red and green gradients, blue and alpha fixed.
std::vector<std::uint8_t> Gradient() {{
    std::vector<std::uint8_t> px;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            for (int v : {{x * 16, y * 16, 64, 255}}) px.push_back(static_cast<std::uint8_t>(v));
    return px;
}}

TEST({suite}, SkeletonDrawsSomethingOtherThanACopyOrBlack) {{
    const std::vector<std::uint8_t> pixels = Gradient();
    auto input = orvik::gpu::Texture2D::Create(kSize, kSize);
    input->setFilterMode(orvik::gpu::FilterMode::Point);
    input->LoadRawTextureData(pixels);
    input->Apply();

    auto effect = ET::ETEffectFactory::GetEffect("{key}");
    ASSERT_TRUE(effect->LoadEffectAsync("").GetResult());
    effect->UpdateEffectParameterAsync(std::make_shared<ET::ETEffectParamEntity>(
        "_InputTex", ET::ETParamType::RetainInput, ET::ETTexturePtr(input), orvik::gpu::Shader::PropertyToID("_InputTex")));
    auto out = orvik::gpu::RenderTexture::Make(kSize, kSize);
    out->Create();
    effect->Render(nullptr, out).GetResult();
    const std::vector<std::uint8_t> got = orvik::gpu::ReadPixelsBlocking(*out);

    bool differsFromCopy = got.size() != pixels.size();
    for (size_t i = 0; i < got.size() && i < pixels.size(); ++i)
        differsFromCopy = differsFromCopy || got[i] > pixels[i] + 1 || pixels[i] > got[i] + 1;
    const bool black = got == std::vector<std::uint8_t>(got.size(), 0);
    EXPECT_TRUE(differsFromCopy && !black)
        << "{cls} is a skeleton: it copies its input or draws nothing. Write the effect's schema and passes "
           "and replace this test with the family's real checks.";
}}

}}  // namespace
"""


def write(path: pathlib.Path, text: str):
    if path.exists():
        print(f"kept     {path}")
        return
    path.write_text(text, encoding="utf-8")
    print(f"written  {path}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("key", help='effect key, e.g. "4_0_0"')
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parent.parent, type=pathlib.Path,
                        help="source tree (default: this script's)")
    args = parser.parse_args()
    root = args.root.resolve()
    key = args.key
    m = re.fullmatch(r"(\d+)_(\d+)_(\d+)", key)
    if not m:
        sys.exit(f"{key}: not an effect key (digits_digits_digits)")
    cat, effect_id = m.group(1), m.group(2)
    cls = read_row(root, key)
    library = root / "effects/library"
    categories = [p for p in library.glob(f"cat{cat}_*") if p.is_dir()]
    if len(categories) != 1:
        sys.exit(f"{key}: expected one folder effects/library/cat{cat}_*/, found {len(categories)}")
    family = family_folder(categories[0], cat, effect_id, cls, key)
    family.mkdir(parents=True, exist_ok=True)
    header = family / f"{cls}.h"
    rel_header = header.relative_to(root).as_posix()
    family_name = family.name.split("_", 2)[2]
    suite = "Skeleton_" + re.sub(r"\W", "", cls.encode("ascii", "ignore").decode())
    write(header, HEADER.format(cls=cls))
    write(family / f"{cls}.cpp", SOURCE.format(cls=cls, key=key, header=rel_header))
    write(family / f"{cls}.shader", SHADER.format(cls=cls))
    write(family / f"{family_name}_test.cpp", TEST.format(cls=cls, key=key, family=family.name, suite=suite))
    print(f"next: write {cls} (schema, description, version, passes), then build and run test_effects_{categories[0].name}")


if __name__ == "__main__":
    main()
