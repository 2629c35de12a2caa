/*
 * Checks the hashing, text encoding and comparison helpers behind sign-in against published
 * vectors, then the signed tokens that carry a user's claims. Digests come back as raw bytes or as
 * hex, and Hex turns the raw ones into text for comparing. The token test signs claims with one
 * key and reads them back with the same key, with another key, and from malformed text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/auth/AuthDigest.h"
#include "engine/auth/CredentialToken.h"

namespace {

using engine::AuthDigest;

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    // Taken as unsigned so that bytes from 0x80 up give indexes from 0 to 15: 0xfb becomes 15 and
    // 11, "fb". A negative char would index before the digits.
    for (unsigned char c : bytes) {
        hex.push_back(digits[c >> 4]);
        hex.push_back(digits[c & 15]);
    }
    return hex;
}

TEST(AuthDigestTest, Sha256AndHmacMatchTheirPublishedTestVectors) {
    // FIPS 180-2's "abc" and the empty message.
    EXPECT_EQ(AuthDigest::Sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(AuthDigest::Sha256Hex(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // RFC 4231, test case 2.
    EXPECT_EQ(Hex(AuthDigest::HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(AuthDigestTest, Base64UrlTakesBackWhatItGaveAndRefusesOtherText) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // RFC 4648's vectors, in the URL-safe alphabet without padding.
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg"}, Case{"fo", "Zm8"}, Case{"foo", "Zm9v"},
                          Case{"foob", "Zm9vYg"}, Case{"fooba", "Zm9vYmE"},
                          Case{"foobar", "Zm9vYmFy"}, Case{"\xfb\xff", "-_8"}}) {
        // The last case needs both URL-safe characters: the bits of fb ff split into 62, 63 and
        // 60, which are "-", "_" and "8".
        EXPECT_EQ(AuthDigest::Base64UrlEncode(c.bytes), c.text);
        std::string back;
        ASSERT_TRUE(AuthDigest::Base64UrlDecode(c.text, back)) << c.text;
        EXPECT_EQ(back, c.bytes);
    }
    std::string out = "unchanged";
    // In turn: padding, a lone character that cannot make a byte, the two characters of the
    // standard alphabet, and spare bits that are not zero. "Zg" is the one accepted spelling of
    // "f", so "Zh" is refused.
    for (const char* bad : {"Zm9v=", "Z", "Zm+v", "Zm/v", "Zh"}) {
        EXPECT_FALSE(AuthDigest::Base64UrlDecode(bad, out)) << bad;
        // A refused text leaves the output as it was.
        EXPECT_EQ(out, "unchanged");
    }
}

TEST(AuthDigestTest, SameTextComparesWholeTexts) {
    EXPECT_TRUE(AuthDigest::SameText("abc", "abc"));
    EXPECT_FALSE(AuthDigest::SameText("abc", "abd"));
    // A shared beginning is not enough; the lengths must match too.
    EXPECT_FALSE(AuthDigest::SameText("abc", "abcd"));
    EXPECT_TRUE(AuthDigest::SameText("", ""));
}

TEST(CredentialTokenTest, ATokenGivesBackItsClaimsUnderItsKeyOnly) {
    engine::CredentialToken::Claims claims{"google.com", "rider", "player", "Player One",
                                           1000,         4600,    ""};
    std::string token = engine::CredentialToken::Sign(claims, "key-one");
    auto read = engine::CredentialToken::Verify(token, "key-one");
    ASSERT_TRUE(read) << read.why();
    EXPECT_EQ(read->issuer, "google.com");
    EXPECT_EQ(read->audience, "rider");
    EXPECT_EQ(read->subject, "player");
    EXPECT_EQ(read->name, "Player One");
    EXPECT_EQ(read->issuedAt, 1000);
    EXPECT_EQ(read->expiresAt, 4600);

    auto other = engine::CredentialToken::Verify(token, "key-two");
    EXPECT_FALSE(other);
    EXPECT_EQ(other.kind(), engine::ErrorKind::Refused);
    // The reason may end up in a log or on a screen, so it must not repeat the token.
    EXPECT_EQ(other.why().find(token), std::string::npos);
    for (const char* bad : {"", ".", "a.b.c", "nodot"})
        EXPECT_FALSE(engine::CredentialToken::Verify(bad, "key-one")) << bad;
}

}  // namespace
