#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/StreamedFile.h"
#include "support/AudioFiles.h"

namespace {

constexpr int64_t kTail = engine::StreamedFile::kTailBytes;

// Byte i of the test files.
char ByteAt(int64_t i) {
    return static_cast<char>((i * 7 + 3) & 0xff);
}

class StreamedFileTest : public ::testing::TestWithParam<int64_t> {
  protected:
    void SetUp() override {
        path = folder.File("bytes.bin");
        std::ofstream out(path, std::ios::binary);
        for (int64_t i = 0; i < GetParam(); ++i) out.put(ByteAt(i));
        out.close();
        ASSERT_TRUE(file.Open(path));
        ASSERT_EQ(file.size(), GetParam());
    }

    // Reads `count` bytes at the position and checks them against the file's bytes.
    void ExpectRead(int64_t count) {
        const int64_t from = file.Tell();
        std::vector<char> got(static_cast<size_t>(count));
        const size_t n = file.Read(got.data(), got.size());
        const int64_t size = file.size();
        ASSERT_EQ(static_cast<int64_t>(n), std::max<int64_t>(0, std::min(count, size - from)))
            << "at " << from;
        for (size_t i = 0; i < n; ++i)
            ASSERT_EQ(got[i], ByteAt(from + static_cast<int64_t>(i))) << "byte " << from + i;
        EXPECT_EQ(file.Tell(), from + static_cast<int64_t>(n));
    }

    testing_support::TempFolder folder{"streamed-file"};
    std::string path;
    engine::StreamedFile file;
};

}  // namespace

TEST_P(StreamedFileTest, ReadsTheFilesBytesWhereverItIsPositioned) {
    const int64_t size = file.size();
    ExpectRead(100);
    ASSERT_EQ(file.Seek(size / 2, SEEK_SET), 0);
    ExpectRead(5000);
    ASSERT_EQ(file.Seek(-3000, SEEK_CUR), 0);
    ExpectRead(3000);
    ASSERT_EQ(file.Seek(-kTail - 10, SEEK_END) == 0, size >= kTail + 10);
    ExpectRead(40);  // across the start of the kept tail when the file is longer than it
    ASSERT_EQ(file.Seek(-10, SEEK_END), 0);
    ExpectRead(100);  // 10 bytes, then the end
    ASSERT_EQ(file.Seek(size + 50, SEEK_SET), 0);
    ExpectRead(10);  // nothing past the end
}

TEST_P(StreamedFileTest, APositionBeforeTheStartIsRefusedAndTheOldOneKept) {
    ASSERT_EQ(file.Seek(300, SEEK_SET), 0);
    EXPECT_EQ(file.Seek(-301, SEEK_CUR), -1);
    EXPECT_EQ(file.Seek(-file.size() - 1, SEEK_END), -1);
    EXPECT_EQ(file.Seek(-1, SEEK_SET), -1);
    EXPECT_EQ(file.Seek(0, 12345), -1);
    EXPECT_EQ(file.Tell(), 300);
    ExpectRead(10);
}

// The decoder reads the tail when it opens and again at the end of playback: the disk gives it
// once. Everything before it is read from the disk each time.
TEST_P(StreamedFileTest, TheTailIsReadFromTheDiskOnce) {
    const int64_t size = file.size();
    const int64_t head = std::max<int64_t>(size - kTail, 0);
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(file.Seek(0, SEEK_SET), 0);
        while (file.Tell() < size) ASSERT_NO_FATAL_FAILURE(ExpectRead(4096));
    }
    EXPECT_EQ(file.bytesRead(), 2 * head + (size - head));
    // Sequential reads continue the file, the tail's load too: only the second pass's return to
    // the start repositions it (when anything lies before the tail).
    EXPECT_EQ(file.fileSeeks(), head > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StreamedFileTest,
                         ::testing::Values(int64_t{6000}, kTail, kTail + 20000),
                         [](const ::testing::TestParamInfo<int64_t>& info) {
                             return "Bytes" + std::to_string(info.param);
                         });

TEST(StreamedFile, AMissingFileOrAFolderDoesNotOpen) {
    testing_support::TempFolder folder("streamed-file");
    engine::StreamedFile missing;
    auto opened = missing.Open(folder.File("missing.ogg"));
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.why(), "cannot be opened");
    EXPECT_EQ(opened.kind(), engine::ErrorKind::NotFound);
    engine::StreamedFile directory;
    EXPECT_FALSE(directory.Open(folder.path().string()));
}
