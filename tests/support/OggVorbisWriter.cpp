#include "support/OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace testing_support {

namespace {
bool WritePage(std::FILE* f, const ogg_page& page) {
    const auto header = static_cast<size_t>(page.header_len);
    const auto body = static_cast<size_t>(page.body_len);
    return std::fwrite(page.header, 1, header, f) == header &&
           std::fwrite(page.body, 1, body, f) == body;
}
}  // namespace

bool WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int channels,
                    int frequency, int serial) {
    if (channels < 1) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, frequency, 0.3f) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    bool ok = true;
    while (ogg_stream_flush(&os, &page) != 0) ok = WritePage(f, page) && ok;

    const auto ch = static_cast<size_t>(channels);
    const size_t frames = samples.size() / ch;
    constexpr size_t kChunk = 1024;
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        const size_t n = std::min(kChunk, frames - pos);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                for (size_t c = 0; c < ch; ++c) buffer[c][i] = samples[(pos + i) * ch + c];
            }
            pos += n;
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));  // 0 marks the end of the stream
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    ok = WritePage(f, page) && ok;
                    if (ogg_page_eos(&page) != 0) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(f) == 0 && ok;
}

bool ConcatenateFiles(const std::string& path, const std::vector<std::string>& parts) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& part : parts) {
        std::ifstream in(part, std::ios::binary);
        if (!in) return false;
        out << in.rdbuf();
    }
    out.close();
    return static_cast<bool>(out);
}

}  // namespace testing_support
