// The list names glCallLists reads, and the hints glHint takes.
#include "platform_web_gl_logic/display_lists.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform_web_gl_logic/context.h"

namespace {

// Checks how raw glCallLists arrays become list offsets and how glHint arguments are sorted into
// actions. The offset cases give a type, the bytes as they lie in memory and the values expected
// from DecodeListNames, and a separate test covers types it must refuse. The hint cases go through
// ClassifyHint, which tells a hint to ignore from one to pass on and from an invalid argument.
struct NamesCase {
  const char* name;
  GLenum type;
  std::vector<unsigned char> bytes;
  // Counts names, not bytes, so bytes must hold n times the size of the type: two GL_2_BYTES names
  // take four bytes.
  int n;
  // Negative names are kept wrapped. The signed byte 0xFF is -1 and becomes 0xFFFFFFFF, so added
  // to a list base of 10 it gives 9.
  std::vector<GLuint> offsets;
};

// Test failures name the case rather than dump its bytes.
void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.name; }

class DecodeListNamesTest : public testing::TestWithParam<NamesCase> {};

TEST_P(DecodeListNamesTest, ReadsEachName) {
  const NamesCase& c = GetParam();
  std::vector<GLuint> offsets;
  // Stops here when the type is refused, as the offsets would then mean nothing.
  ASSERT_TRUE(web_gl::DecodeListNames(c.n, c.type, c.bytes.data(), offsets));
  EXPECT_EQ(offsets, c.offsets);
}

// Little-endian bytes for the multi-byte types, as the machine stores them.
INSTANTIATE_TEST_SUITE_P(
    Types, DecodeListNamesTest,
    testing::Values(NamesCase{"UnsignedByte", GL_UNSIGNED_BYTE, {'F', ' ', 200}, 3, {70, 32, 200}},
                    NamesCase{"SignedByteWrapsBelowTheBase", GL_BYTE, {0xFF, 2}, 2, {0xFFFFFFFFu, 2}},
                    NamesCase{"UnsignedShort", GL_UNSIGNED_SHORT, {0x34, 0x12}, 1, {0x1234}},
                    NamesCase{"Short", GL_SHORT, {0xFE, 0xFF}, 1, {0xFFFFFFFEu}},
                    NamesCase{"UnsignedInt", GL_UNSIGNED_INT, {0x78, 0x56, 0x34, 0x12}, 1, {0x12345678u}},
                    NamesCase{"Float", GL_FLOAT, {0x00, 0x00, 0x28, 0x42}, 1, {42}},  // 42.0f
                    NamesCase{"TwoBytesHighFirst", GL_2_BYTES, {0x01, 0x02, 0x00, 0x05}, 2, {0x0102, 0x0005}},
                    NamesCase{"ThreeBytes", GL_3_BYTES, {0x01, 0x02, 0x03}, 1, {0x010203}},
                    NamesCase{"FourBytes", GL_4_BYTES, {0x01, 0x02, 0x03, 0x04}, 1, {0x01020304u}}),
    [](const testing::TestParamInfo<NamesCase>& info) { return std::string(info.param.name); });

TEST(DecodeListNames, RefusesOtherTypes) {
  std::vector<GLuint> offsets;
  // The text is long enough for one value of the type, eight bytes for a double, so the refusal is
  // about the type and not the length.
  EXPECT_FALSE(web_gl::DecodeListNames(1, GL_DOUBLE, "12345678", offsets));
  EXPECT_FALSE(web_gl::DecodeListNames(1, GL_RGBA, "1234", offsets));
}

struct HintCase {
  const char* name;
  GLenum target;
  GLenum mode;
  // kIgnore and kPassOn both stand for valid arguments; kInvalidEnum covers a bad target and a bad
  // mode alike.
  web_gl::HintAction action;
};

// Test failures name the case rather than dump its bytes.
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class ClassifyHintTest : public testing::TestWithParam<HintCase> {};

TEST_P(ClassifyHintTest, AnswersAsGLDoes) {
  EXPECT_EQ(web_gl::ClassifyHint(GetParam().target, GetParam().mode), GetParam().action);
}

// Each invalid case has one wrong argument beside a good one, so both checks are tested
// separately.
INSTANTIATE_TEST_SUITE_P(
    Hints, ClassifyHintTest,
    testing::Values(
        HintCase{"PerspectiveCorrection", GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST, web_gl::HintAction::kIgnore},
        HintCase{"LineSmooth", GL_LINE_SMOOTH_HINT, GL_FASTEST, web_gl::HintAction::kIgnore},
        HintCase{"Fog", GL_FOG_HINT, GL_DONT_CARE, web_gl::HintAction::kIgnore},
        HintCase{"GenerateMipmapGoesOnToWebGL", GL_GENERATE_MIPMAP_HINT, GL_NICEST, web_gl::HintAction::kPassOn},
        HintCase{"UnknownTarget", GL_TEXTURE_2D, GL_NICEST, web_gl::HintAction::kInvalidEnum},
        HintCase{"UnknownMode", GL_PERSPECTIVE_CORRECTION_HINT, GL_RGB, web_gl::HintAction::kInvalidEnum}),
    [](const testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

}  // namespace
