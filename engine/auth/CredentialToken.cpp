/*
 * Turns claims into a signed text token and back. Sign() encodes the JSON first and computes the
 * HMAC over the encoded text; Verify() recomputes it over the same characters, so the JSON never
 * has to be reproduced byte for byte. Claims are decoded and parsed only once the signature has
 * held.
 */
#include "engine/auth/CredentialToken.h"

#include "engine/JsonNode.h"
#include "engine/auth/AuthDigest.h"

namespace engine {

namespace {
// False both when the claim is absent and when its value does not fit the type, so Verify() treats
// the two alike.
bool ReadText(const JsonNode& claims, const char* key, std::string& out) {
    const JsonNode* node = claims.Find(key);
    return node && node->Read(out) == JsonNode::Fit::Ok;
}
bool ReadTime(const JsonNode& claims, const char* key, int64_t& out) {
    const JsonNode* node = claims.Find(key);
    return node && node->Read(out) == JsonNode::Fit::Ok;
}
}  // namespace

std::string CredentialToken::Sign(const Claims& claims, std::string_view key) {
    JsonNode body = JsonNode::Object({
        {"iss", JsonNode::Text(claims.issuer)},
        {"aud", JsonNode::Text(claims.audience)},
        {"sub", JsonNode::Text(claims.subject)},
        {"name", JsonNode::Text(claims.name)},
        {"iat", JsonNode::Integer(claims.issuedAt)},
        {"exp", JsonNode::Integer(claims.expiresAt)},
        {"nonce", JsonNode::Text(claims.nonceHash)},
    });
    // An empty nonce hash is still written as a claim, since Verify() refuses a token that lacks
    // one of the seven.
    std::string payload = AuthDigest::Base64UrlEncode(body.Dump());
    return payload + "." + AuthDigest::Base64UrlEncode(AuthDigest::HmacSha256(key, payload));
}

Result<CredentialToken::Claims> CredentialToken::Verify(std::string_view token,
                                                        std::string_view key) {
    // Exactly one dot is allowed: "a.b" goes on to the signature check, while "ab" and "a.b.c" are
    // refused. The npos test must come before the second find, which starts at dot + 1.
    size_t dot = token.find('.');
    if (token.empty() || dot == std::string_view::npos ||
        token.find('.', dot + 1) != std::string_view::npos)
        return Fail("the token is not a signed token", ErrorKind::Refused);
    std::string_view payload = token.substr(0, dot);
    std::string signature;
    if (!AuthDigest::Base64UrlDecode(token.substr(dot + 1), signature))
        return Fail("the token's signature is not base 64", ErrorKind::Refused);
    if (!AuthDigest::SameText(signature, AuthDigest::HmacSha256(key, payload)))
        return Fail("the token's signature does not hold", ErrorKind::Refused);
    std::string json;
    if (!AuthDigest::Base64UrlDecode(payload, json))
        return Fail("the token's claims are not base 64", ErrorKind::Refused);
    auto body = JsonNode::Parse(json);
    if (!body || !body->IsObject())
        return Fail("the token's claims are not an object", ErrorKind::Refused);
    // Filled claim by claim, but returned only when all seven were read, so a caller never sees a
    // partly filled set.
    Claims claims;
    if (!ReadText(*body, "iss", claims.issuer) || !ReadText(*body, "aud", claims.audience) ||
        !ReadText(*body, "sub", claims.subject) || !ReadText(*body, "name", claims.name) ||
        !ReadTime(*body, "iat", claims.issuedAt) || !ReadTime(*body, "exp", claims.expiresAt) ||
        !ReadText(*body, "nonce", claims.nonceHash))
        return Fail("the token's claims are incomplete", ErrorKind::Refused);
    return claims;
}

}  // namespace engine
