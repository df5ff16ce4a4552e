// The application icon (an .ico with a 32 x 32 and a 16 x 16 image at 16
// colours), its PNG renditions for the desktop, and the version record the
// program carries in its ELF section .globe.version.
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty string, which ReadIcon and ElfSection turn into an
// empty result.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Little-endian value of one to four bytes, taken from the last byte down: 28 00 00 00 gives 40.
// The cast to uint8_t keeps a char above 0x7f from being sign-extended over the higher bits, and
// at() throws on input that is too short.
uint32_t Le(const std::string& d, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(d.at(at + i));
  return v;
}

// PNG stores its numbers most significant byte first: 00 00 00 0D gives 13.
uint32_t Be32(const std::string& d, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(d.at(at + i));
  return v;
}

const std::string kRes = GLOBE_RES_DIR;

// One image of the icon file, as its directory entry and its bitmap describe it.
struct IconImage {
  // These values come from the directory entry; the bitmap header's own copies stay in data for
  // the test to compare.
  int width, height, colours, planes, bits;
  std::string data;  // BITMAPINFOHEADER, palette, XOR bitmap, AND mask
};

// Gives no images at all if the header is wrong or if one image reaches past the end of the file,
// so a caller never gets a partial list that way.
std::vector<IconImage> ReadIcon(const std::string& file) {
  std::vector<IconImage> images;
  if (file.size() < 6 || Le(file, 0, 2) != 0 || Le(file, 2, 2) != 1) return images;  // not an icon
  const int count = static_cast<int>(Le(file, 4, 2));
  for (int i = 0; i < count; ++i) {
    // The entries follow a 6-byte header at 16 bytes each, so the second one starts at 22.
    const size_t e = 6 + 16 * static_cast<size_t>(i);
    IconImage image;
    // One byte cannot hold 256, so the format writes that size as 0.
    image.width = static_cast<uint8_t>(file.at(e)) == 0 ? 256 : static_cast<uint8_t>(file.at(e));
    image.height = static_cast<uint8_t>(file.at(e + 1)) == 0 ? 256 : static_cast<uint8_t>(file.at(e + 1));
    image.colours = static_cast<uint8_t>(file.at(e + 2));
    image.planes = static_cast<int>(Le(file, e + 4, 2));
    image.bits = static_cast<int>(Le(file, e + 6, 2));
    const uint32_t size = Le(file, e + 8, 4);
    const uint32_t offset = Le(file, e + 12, 4);
    // Comparing size with what remains after offset avoids adding two 32-bit values, which could
    // wrap. The offset test must come first, or the subtraction could wrap instead.
    if (offset > file.size() || size > file.size() - offset) return {};
    image.data = file.substr(offset, size);
    images.push_back(image);
  }
  return images;
}

TEST(Icon, ListsExactlyA32AndA16PixelImageAt16Colours) {
  const std::vector<IconImage> images = ReadIcon(ReadFile(kRes + "/globe.ico"));
  ASSERT_EQ(images.size(), 2u);
  // The order counts too: the 32 pixel image must be listed first.
  const int sizes[] = {32, 16};
  for (size_t i = 0; i < images.size(); ++i) {
    const IconImage& image = images[i];
    const int size = sizes[i];
    SCOPED_TRACE(size);
    EXPECT_EQ(image.width, size);
    EXPECT_EQ(image.height, size);
    EXPECT_EQ(image.colours, 16);
    EXPECT_EQ(image.planes, 1);
    EXPECT_EQ(image.bits, 4);
    // The bitmap agrees with its directory entry: a 4-bit DIB of double
    // height (colours, then the transparency mask) and 16 palette entries.
    ASSERT_GE(image.data.size(), 40u);
    EXPECT_EQ(Le(image.data, 0, 4), 40u);
    EXPECT_EQ(static_cast<int32_t>(Le(image.data, 4, 4)), size);
    EXPECT_EQ(static_cast<int32_t>(Le(image.data, 8, 4)), 2 * size);
    EXPECT_EQ(Le(image.data, 12, 2), 1u);
    EXPECT_EQ(Le(image.data, 14, 2), 4u);
    EXPECT_EQ(Le(image.data, 16, 4), 0u) << "uncompressed";
    const uint32_t used = Le(image.data, 32, 4);
    // A count of 0 means the full palette for the depth, 16 entries at 4 bits.
    EXPECT_TRUE(used == 0 || used == 16);
    // Rows are padded to whole 32-bit words. At 16 pixels a colour row takes 8 bytes and a mask
    // row 4, so the image is 40 + 64 + 16 * 12 = 296 bytes; at 32 pixels it is 40 + 64 + 32 * 20 =
    // 744.
    const size_t xor_stride = (static_cast<size_t>(size) * 4 + 31) / 32 * 4;
    const size_t and_stride = (static_cast<size_t>(size) + 31) / 32 * 4;
    EXPECT_EQ(image.data.size(), 40 + 16 * 4 + size * (xor_stride + and_stride));
  }
}

// The colour of pixel (x, y) from the top, or nothing where the mask makes
// it transparent.
struct Pixel {
  bool opaque;
  uint8_t r, g, b;
};

// Expects a square 4-bit image with 16 palette entries, and x and y from 0 to size - 1. For pixel
// (5, 0) at 16 pixels, row is 15, the colour byte lies at 104 + 15 * 8 + 2 = 226 and the mask byte
// at 104 + 128 + 15 * 4 = 292.
Pixel At(const IconImage& image, int x, int y) {
  const int size = image.width;
  const size_t xor_stride = (static_cast<size_t>(size) * 4 + 31) / 32 * 4;
  const size_t and_stride = (static_cast<size_t>(size) + 31) / 32 * 4;
  const size_t row = static_cast<size_t>(size - 1 - y);  // bottom-up
  const size_t xor_at = 40 + 64 + row * xor_stride + static_cast<size_t>(x) / 2;
  const size_t and_at = 40 + 64 + size * xor_stride + row * and_stride + static_cast<size_t>(x) / 8;
  const uint8_t packed = static_cast<uint8_t>(image.data.at(xor_at));
  // Two pixels share a byte, the left one in the high half.
  const int index = x % 2 == 0 ? packed >> 4 : packed & 0x0f;
  // The mask's leftmost pixel is its highest bit, and a set bit means transparent.
  const bool transparent = (static_cast<uint8_t>(image.data.at(and_at)) >> (7 - x % 8)) & 1;
  const size_t entry = 40 + 4 * static_cast<size_t>(index);  // B, G, R, 0
  return {!transparent, static_cast<uint8_t>(image.data.at(entry + 2)),
          static_cast<uint8_t>(image.data.at(entry + 1)), static_cast<uint8_t>(image.data.at(entry))};
}

TEST(Icon, ShowsABlueDiscWithGreenLandOnTransparent) {
  for (const IconImage& image : ReadIcon(ReadFile(kRes + "/globe.ico"))) {
    const int size = image.width;
    SCOPED_TRACE(size);
    int opaque = 0, blue = 0, green = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const Pixel p = At(image, x, y);
        if (!p.opaque) continue;
        ++opaque;
        // A pixel cannot count as both blue and green, as each requires the other channel to be 0.
        // That is why blue + green equals opaque only if every opaque pixel is one or the other.
        blue += p.b > 100 && p.r == 0 && p.g == 0;
        green += p.g > 100 && p.r == 0 && p.b == 0;
      }
    }
    for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
      EXPECT_FALSE(At(image, x, y).opaque) << "corner " << x << "," << y;
    }
    EXPECT_TRUE(At(image, size / 2, size / 2).opaque);
    // A disc filling the square to within a pixel of its edges.
    const double pi = 3.14159265;
    // At 32 pixels the count must lie between about 707 and 804, at 16 pixels between about 154
    // and 201.
    EXPECT_GT(opaque, pi * (size / 2.0 - 1) * (size / 2.0 - 1)) << "a round globe";
    EXPECT_LT(opaque, pi * size * size / 4);
    EXPECT_EQ(blue + green, opaque) << "only sea and land colours";
    EXPECT_GT(blue, opaque / 2) << "mostly sea";
    EXPECT_GT(green, opaque / 10) << "with land on it";
  }
}

TEST(Icon, PngRenditionsHaveTheIconsSizesWithAnAlphaChannel) {
  static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (const unsigned size : {16u, 32u, 48u, 64u, 128u, 256u}) {
    SCOPED_TRACE(size);
    const std::string png = ReadFile(kRes + "/globe-" + std::to_string(size) + ".png");
    // 33 bytes are the signature (8) and the whole IHDR chunk: length, type, 13 bytes of data and
    // checksum. The unchecked reads of png[24] and png[25] below rely on it.
    ASSERT_GE(png.size(), 33u);
    EXPECT_EQ(std::memcmp(png.data(), kSignature, 8), 0);
    // The first chunk is IHDR: width, height, bit depth, colour type, ...
    EXPECT_EQ(Be32(png, 8), 13u);
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(Be32(png, 16), size);
    EXPECT_EQ(Be32(png, 20), size);
    EXPECT_EQ(static_cast<uint8_t>(png[24]), 8);
    EXPECT_EQ(static_cast<uint8_t>(png[25]), 6) << "RGBA, so the corners can be transparent";
    // The closing chunk has no data, so its type sits just before the 4-byte checksum; a truncated
    // file would not end this way.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
  }
}

// The contents of a named section of a 64-bit ELF file, or "" if there is none.
std::string ElfSection(const std::string& elf, const std::string& name) {
  if (elf.size() < sizeof(Elf64_Ehdr) || std::memcmp(elf.data(), ELFMAG, SELFMAG) != 0 ||
      elf[EI_CLASS] != ELFCLASS64) {
    return "";
  }
  Elf64_Ehdr header;
  // Copied out because the string's bytes need not be aligned for the ELF structures.
  std::memcpy(&header, elf.data(), sizeof header);
  auto section = [&](size_t i) {
    Elf64_Shdr s{};
    const size_t at = header.e_shoff + i * header.e_shentsize;
    // A header that lies outside the file stays all zero instead of being read.
    if (at + sizeof s <= elf.size()) std::memcpy(&s, elf.data() + at, sizeof s);
    return s;
  };
  const Elf64_Shdr names = section(header.e_shstrndx);
  for (size_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr s = section(i);
    // sh_name is a byte offset into the section that holds the names, not an index.
    const size_t at = names.sh_offset + s.sh_name;
    // The NUL after the name must match too, or ".globe.version" would also accept
    // ".globe.version2". Using >= leaves room for reading that byte.
    if (at + name.size() >= elf.size() || elf.compare(at, name.size(), name) != 0 ||
        elf[at + name.size()] != '\0') {
      continue;
    }
    if (s.sh_offset + s.sh_size > elf.size()) return "";
    return elf.substr(s.sh_offset, s.sh_size);
  }
  return "";
}

TEST(VersionRecord, TheProgramCarriesVersion1_0_0_1) {
  const std::string record = ElfSection(ReadFile(GLOBE_EXE), ".globe.version");
  ASSERT_FALSE(record.empty()) << GLOBE_EXE << " has no .globe.version section";
  // NUL-separated NAME=value fields.
  std::vector<std::string> fields;
  // "A=1", NUL, "B=2", NUL yields two fields and ends with at equal to the size, 8. A last field
  // without a NUL is still taken, and empty fields from padding are dropped.
  for (size_t at = 0; at < record.size();) {
    const size_t end = record.find('\0', at);
    const std::string field = record.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!field.empty()) fields.push_back(field);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  auto has = [&](const std::string& field) {
    return std::find(fields.begin(), fields.end(), field) != fields.end();
  };
  EXPECT_TRUE(has("FileVersion=1.0.0.1")) << record;
  EXPECT_TRUE(has("ProductVersion=1.0.0.1")) << record;
}

}  // namespace
