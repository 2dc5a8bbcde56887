/*
 * Turns packed 0xRRGGBB literals into float colours at compile time and names the ones the kit
 * shares.
 */
#pragma once
#include <cstdint>

#include "engine/base/Math.h"

// The game's colours, as the art direction names them.
namespace content::kit::palette {

// Each byte is shifted down, masked and divided by 255: 0xF27BA6 gives 242, 123 and 166, so about
// 0.949, 0.482 and 0.651. Bits above the low 24 are dropped, so opacity comes from `alpha` alone.
constexpr engine::Color Hex(uint32_t rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

constexpr engine::Color kRose = Hex(0xF27BA6);
constexpr engine::Color kPlum = Hex(0x8C3F7E);
constexpr engine::Color kLilac = Hex(0xC9A7EB);
constexpr engine::Color kCream = Hex(0xFFF6EE);
constexpr engine::Color kMint = Hex(0x7ED6C1);
constexpr engine::Color kSky = Hex(0x8EC5FF);
constexpr engine::Color kButter = Hex(0xFFE08A);
constexpr engine::Color kPeach = Hex(0xFFB899);
constexpr engine::Color kCoral = Hex(0xFF8A7A);
constexpr engine::Color kInk = Hex(0x4A2E4F);
constexpr engine::Color kGold = Hex(0xFFC83D);
constexpr engine::Color kGoldShade = Hex(0xE59A1A);
constexpr engine::Color kGoldHighlight = Hex(0xFFF0A8);
constexpr engine::Color kDisabled = Hex(0xC8BFC6);
constexpr engine::Color kWhite = Hex(0xFFFFFF);

} // namespace content::kit::palette
