#pragma once
// What the text tests set up around a text: DejaVu Sans of the fonts package (a missing package
// fails the test) and an emoji folder holding one single-colour picture.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/resources/Image.h"
#include "support/PackageFonts.h"

namespace orvik::testing_support {

// The path of DejaVu Sans; "" when the package does not have it.
inline const std::string& DejaVuSans() { return PackageFont("DejaVuSans.ttf"); }

// For a SetUp: ASSERT_TRUE(DejaVuSansFound()).
inline ::testing::AssertionResult DejaVuSansFound() {
    if (DejaVuSans().empty())
        return ::testing::AssertionFailure() << "DejaVuSans.ttf not found under /usr/share/fonts (fonts-dejavu-core)";
    return ::testing::AssertionSuccess();
}

// Makes the folder and writes the picture of U+1F600 into it: 4 x 4 pixels of the one colour.
inline void WriteEmojiFolder(const std::filesystem::path& folder, const std::array<std::uint8_t, 4>& rgba) {
    std::filesystem::create_directories(folder);
    orvik::Image image(4, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c) image.at(x, y)[c] = rgba[c];
    orvik::WritePNG(folder / "\xF0\x9F\x98\x80.png", image);  // U+1F600
}

}  // namespace orvik::testing_support
