#include "model/json_value.h"
#include "store/json_check.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace ink::test {
namespace {

// What the check must agree with: the full reader, top level object or array.
bool readsAsDocument(const QByteArray &bytes)
{
    const auto value = JSONValue::parse(bytes);
    return value && (value->isObject() || value->isArray());
}

void expectAgreement(const QByteArray &bytes)
{
    EXPECT_EQ(!JSONCheck::documentError(bytes), readsAsDocument(bytes)) << bytes.toStdString();
}

TEST(JSONCheck, AgreesWithTheReaderOnEdgeCases)
{
    const QByteArray cases[] = {
        "", " ", "{}", "[]", " {} ", "\xEF\xBB\xBF{}", "{}\xEF\xBB\xBF", "null", "1", "\"s\"", "true",
        "{", "}", "[", "]", "[1,]", "[,1]", "{\"a\"}", "{\"a\":}", "{\"a\":1,}", "{a:1}", "{\"a\" : 1 }",
        "[1 2]", "[-]", "[-0]", "[01]", "[1.]", "[.5]", "[1e]", "[1e+]", "[1E-7]", "[1e400]", "[-1e-400]",
        "[tru]", "[truex]", "[nul]", "[\"\\u12\"]", "[\"\\u12G4\"]", "[\"\\uD800\"]", "[\"\\x\"]", "[\"\\/\"]",
        "[\"a\tb\"]", "[\"\x7f\"]", "[\"\xC3\xA9\"]", "[\"\xC0\x80\"]", "[\"\xED\xA0\x80\"]",
        "[\"\xF4\x90\x80\x80\"]", "[\"\xF0\x9F\x98\x80\"]", "[\"\xE2\x82\"]", "[\xC3\xA9]", "[\"abc",
        "{\"a\":[{\"b\":{}}],\"c\":[[],[{}]]}", "[[]]]", "{}{}", "[1]\n\t\r ", "{\"k\":\"\\\"\"}",
        QByteArray("[\"\0\"]", 5),
    };
    for (const QByteArray &bytes : cases)
        expectAgreement(bytes);

    expectAgreement(QByteArray(512, '[') + QByteArray(512, ']'));
    expectAgreement(QByteArray(513, '[') + QByteArray(513, ']'));
    expectAgreement("{\"a\":" + QByteArray(511, '[') + QByteArray(511, ']') + "}");
    expectAgreement("{\"a\":" + QByteArray(512, '[') + QByteArray(512, ']') + "}");
}

TEST(JSONCheck, AgreesWithTheReaderOnDamagedDocuments)
{
    const QByteArray document = "{\"version\": 1, \"projects\": [{\"id\": \"p1\", \"title\": \"S\xC3\xBC\\u00e9\\n\","
                                " \"n\": [-1.5e3, 0, true, false, null, {}, []], \"x\": {\"y\": \"\xF0\x9F\x98\x80\"}}],"
                                " \"savedAt\": 1700000000000}";
    ASSERT_TRUE(readsAsDocument(document));
    const char alphabet[] = "{}[]\",:\\ 0123456789.eE+-tfnu\x80\xC3\xF0\x01";
    QRandomGenerator random(7);
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes = document;
        for (int edits = 1 + random.bounded(3); edits > 0; --edits) {
            const int at = random.bounded(int(bytes.size()) + 1);
            const char c = alphabet[random.bounded(int(sizeof alphabet) - 1)];
            switch (random.bounded(4)) {
            case 0: bytes.insert(at, c); break;
            case 1: if (at < bytes.size()) bytes[at] = c; break;
            case 2: bytes.remove(at, 1); break;
            default: bytes.truncate(at); break;
            }
        }
        expectAgreement(bytes);
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace
} // namespace ink::test
