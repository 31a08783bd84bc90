/*
 * Pins down the text encoding that writes bytes as symbols of a 32-symbol alphabet, five bits to a
 * symbol, and the score code built on it. Text turns into a bit string and then into symbols, and
 * decoding runs the same path back. Both directions fill missing bits with zeros in front, so a
 * text whose length is not a multiple of five comes back with one extra zero byte. The score code
 * holds the number padded with '%' to ten characters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/TextEncoder.h"
#include "tests/shell/ShellFixture.h"

namespace rz {
namespace {

std::string Symbols(std::initializer_list<int> numbers) {
    std::string s;
    for (int n : numbers) s += kSymbolAlphabet[n];
    return s;
}

TEST(Encoder, AlphabetIsThirtyTwoDistinctUrlSafeSymbols) {
    const std::string alphabet = kSymbolAlphabet;
    ASSERT_EQ(alphabet.size(), 32u);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        const char c = alphabet[i];
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || std::strchr("-._~", c)) << c;
        EXPECT_EQ(alphabet.find(c), i) << "repeated " << c;
    }
}

TEST(Encoder, RoundTripOfEveryLengthUpToTwelve) {
    for (std::size_t n = 0; n <= 12; ++n) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) text += static_cast<char>(0xFF - 37 * i);
        const std::string code = EncodeText(text);
        EXPECT_EQ(code.size(), (8 * n + 4) / 5) << n;
        const std::string expected = n % 5 == 0 ? text : std::string(1, '\0') + text;
        EXPECT_EQ(DecodeText(code), expected) << "length " << n;
    }
}

TEST(Encoder, AbcExample) {
    // The 24 bits get one zero in front to make 25: 00110 00010 11000 10011 00011, which is 6, 2,
    // 24, 19, 3. Decoding fills these 25 bits to 32, and the seven added zeros plus the first one
    // form the leading zero byte.
    EXPECT_EQ(EncodeToBits("abc"), "011000010110001001100011");
    EXPECT_EQ(EncodeText("abc"), Symbols({6, 2, 24, 19, 3}));
    EXPECT_EQ(DecodeText(Symbols({6, 2, 24, 19, 3})), std::string("\0abc", 4));
}

TEST(Encoder, UnknownSymbolsAreSkipped) {
    const std::string code = EncodeText("hello");
    std::string noisy;
    for (char c : code) noisy += std::string(" \r\n%") + c;
    EXPECT_EQ(DecodeText(noisy + "!"), "hello");
    EXPECT_EQ(TextToBits("a b"), "");  // lower case is not in the alphabet
}

TEST(Encoder, BitHelpersFillInFront) {
    EXPECT_EQ(BitsToText("1"), Symbols({1}));
    EXPECT_EQ(BitsToText("x1111"), Symbols({31}));  // anything but '0' is a one
    EXPECT_EQ(BitsToBytes("1000001"), "A");         // filled to eight bits in front
    EXPECT_EQ(BitsToBytes("x1000001"), "A");        // anything but '1' is a zero
    EXPECT_EQ(BitsToBytes(""), "");
    EXPECT_EQ(EncodeText(""), "");
    EXPECT_EQ(DecodeText(""), "");
}

TEST(Encoder, FourByteTextDecodesWithALeadingZero) {
    const std::string code = EncodeText("Vova");
    ASSERT_EQ(code.size(), 7u);
    EXPECT_EQ(DecodeText(code), std::string("\0Vova", 5));
}

class ScoreTest : public testing::FormTest {};

TEST_F(ScoreTest, ScoresSurviveTheirEncoding) {
    form->SetScore(0);
    EXPECT_EQ(form->ScoreCode, EncodeText("0%%%%%%%%%"));
    EXPECT_EQ(form->ScoreCode.size(), 16u);
    EXPECT_EQ(form->GetScore(), 0);

    form->SetScore(1234567890);
    EXPECT_EQ(form->ScoreCode, EncodeText("1234567890"));
    EXPECT_EQ(form->GetScore(), 1234567890);

    // The lowest value has eleven characters, one more than the padded width, so a text over ten
    // has to survive too.
    for (std::int32_t score : {-1, -2147483647 - 1, 2147483647, 55, 100500}) {
        form->SetScore(score);
        EXPECT_EQ(form->GetScore(), score);
    }
}

TEST_F(ScoreTest, GarbageScoreCodeReadsAsZero) {
    for (const std::string& code :
         {std::string(), EncodeText("12a%%"), EncodeText("99999999999%%%%%%%%%"), std::string("!!"),
          EncodeText("%%%%%")}) {
        form->ScoreCode = code;
        EXPECT_EQ(form->GetScore(), 0) << code;
    }
}

}  // namespace
}  // namespace rz
