#pragma once

// Key codes as the module reads them: 1-255 for ASCII keys, 256 + scan code
// for extended keys (the PC keyboard reported those as 0 followed by the scan
// code). Case folding is the caller's job.
namespace qk::key {

inline constexpr int extended = 256;

inline constexpr int backspace = 8;
inline constexpr int tab = 9;
inline constexpr int enter = 13;
inline constexpr int escape = 27;
inline constexpr int ctrl_c = 3;

inline constexpr int f1 = extended + 0x3B;
inline constexpr int f2 = extended + 0x3C;
inline constexpr int f3 = extended + 0x3D;
inline constexpr int f4 = extended + 0x3E;
inline constexpr int f5 = extended + 0x3F;
inline constexpr int f6 = extended + 0x40;
inline constexpr int f7 = extended + 0x41;
inline constexpr int f8 = extended + 0x42;
inline constexpr int f9 = extended + 0x43;
inline constexpr int f10 = extended + 0x44;
inline constexpr int home = extended + 0x47;
inline constexpr int up = extended + 0x48;
inline constexpr int page_up = extended + 0x49;
inline constexpr int left = extended + 0x4B;
inline constexpr int right = extended + 0x4D;
inline constexpr int end = extended + 0x4F;
inline constexpr int down = extended + 0x50;
inline constexpr int page_down = extended + 0x51;
inline constexpr int insert = extended + 0x52;
inline constexpr int del = extended + 0x53;
inline constexpr int ctrl_end = extended + 0x75;

constexpr bool is_extended(int code) { return code >= extended; }
constexpr int scan_code(int code) { return code - extended; }

}  // namespace qk::key
