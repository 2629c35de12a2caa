/*
 * Pushes interleaved PCM through libvorbis and libogg into one file: samples become blocks, blocks
 * become packets, packets become pages, and pages go to disk. The three header packets go first,
 * then audio in chunks until the page marked end-of-stream has come out. A failed page write does
 * not break the loop; it only turns the result false, so the cleanup at the end still runs.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace contentgen {

namespace {
bool WritePage(std::FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) ==
               static_cast<size_t>(page.body_len);
}
}  // namespace

bool WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int channels,
                    int sampleRate, float quality, int serial, const std::string& encoder) {
    if (channels < 1) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, sampleRate, quality) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    if (!encoder.empty()) vorbis_comment_add_tag(&vc, "ENCODER", encoder.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    ogg_packet header, headerComm, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComm);
    ogg_stream_packetin(&os, &headerCode);
    ogg_page page;
    // Flushing forces the headers onto pages of their own, since Vorbis audio must begin on a
    // fresh page. Once `ok` is false, the && skips every later write.
    bool ok = true;
    while (ogg_stream_flush(&os, &page) != 0) ok = ok && WritePage(f, page);

    const auto ch = static_cast<size_t>(channels);
    // Integer division drops an incomplete last frame: 7 stereo samples give 3 frames.
    const size_t frames = samples.size() / ch;
    const size_t chunk = 4096;
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // 10000 frames go in as 4096, 4096 and 1808; the next pass gets n == 0 and signals the
        // end. Empty input signals it at once.
        size_t n = std::min(chunk, frames - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);  // the end of the stream
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                for (size_t c = 0; c < ch; ++c) buffer[c][i] = samples[(pos + i) * ch + c];
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    ok = ok && WritePage(f, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    // The block and the DSP state refer to `vi`, so it is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // fclose stands before && so the file is closed even after a failed write.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

}  // namespace contentgen
