/*
 * Mono float buffer tools and an Ogg Vorbis writer for generated sounds: a text-to-seed hash, a
 * filter step, an envelope, mixing, levelling, fades, echo and loop building. The helpers either
 * edit a Buffer in place or return a new one. Every duration becomes a sample count at FX_RATE
 * through samplesFor. Loop material can be closed with makeLoop or wrapTail and passed through
 * prepareForCodec before writeOgg encodes it.
 */
#include "SoundsSynth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

// Each byte is mixed in by xor and then a multiply, so the same text always gives the same seed.
// An empty text gives the starting constant.
uint32_t seedOf(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Coefficients are recomputed only when hz or q change. lastHz and lastQ start at -1, so the first
// call with a real cut-off computes them. hz is clamped to 10 Hz .. 0.49*FX_RATE (about 10804 Hz),
// and q is held at 0.1 or more.
void Svf::process(float x, float hz, float q) {
    if (hz != lastHz || q != lastQ) {
        float nyq = 0.49f * FX_RATE;
        float f = hz < 10.0f ? 10.0f : (hz > nyq ? nyq : hz);
        g = std::tan(PI_F * f / FX_RATE);
        k = 1.0f / (q < 0.1f ? 0.1f : q);
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
        lastHz = hz;
        lastQ = q;
    }
    float v3 = x - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    low = v2;
    band = v1;
    high = x - k * v1 - v2;
}

float ahr(float t, float attack, float releaseAt, float release) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    if (t < releaseAt) return 1.0f;
    float r = 1.0f - (t - releaseAt) / release;
    return r > 0.0f ? r : 0.0f;
}

void mixInto(Buffer& dst, const Buffer& src, int offset, float gain) {
    if (offset < 0) offset = 0;
    if (dst.size() < src.size() + static_cast<size_t>(offset)) dst.resize(src.size() + offset, 0.0f);
    for (size_t i = 0; i < src.size(); ++i)
        dst[offset + i] += src[i] * gain;
}

void normalize(Buffer& b, float peak) {
    float m = 0.0f;
    for (float v : b)
        m = std::max(m, std::fabs(v));
    if (m < 1e-9f) return;
    float s = peak / m;
    for (float& v : b)
        v *= s;
}

void fadeEdges(Buffer& b, float inSeconds, float outSeconds) {
    int n = static_cast<int>(b.size());
    int fi = std::min(n, samplesFor(inSeconds));
    int fo = std::min(n, samplesFor(outSeconds));
    for (int i = 0; i < fi; ++i)
        b[i] *= static_cast<float>(i) / fi;
    for (int i = 0; i < fo; ++i)
        b[n - 1 - i] *= static_cast<float>(i) / fo;
}

// Each repeat is feedback times the one before: 0.5 gives 0.5, 0.25, 0.125 and so on. The buffer
// is not lengthened, so repeats that fall past its end are lost.
void addEcho(Buffer& b, float delay, float feedback, float wet) {
    int d = samplesFor(delay);
    if (d <= 0) return;
    Buffer tail(b.size(), 0.0f);
    for (size_t i = d; i < b.size(); ++i)
        tail[i] = (b[i - d] + tail[i - d]) * feedback;
    for (size_t i = 0; i < b.size(); ++i)
        b[i] += tail[i] * wet;
}

// Expects raw to hold at least loopLen samples. At i = 0 the weights are 0 and 1, so the loop
// restarts on the very sample that followed its end, and the seam stays continuous.
Buffer makeLoop(const Buffer& raw, int loopLen) {
    Buffer out(raw.begin(), raw.begin() + loopLen);
    int x = std::min(static_cast<int>(raw.size()) - loopLen, loopLen / 2);
    for (int i = 0; i < x; ++i) {
        float w = static_cast<float>(i) / x; // equal power: the two halves are unrelated noise
        out[i] = raw[i] * std::sin(w * PI_F / 2) + raw[loopLen + i] * std::cos(w * PI_F / 2);
    }
    return out;
}

Buffer wrapTail(const Buffer& raw, int loopLen) {
    Buffer out(loopLen, 0.0f);
    for (size_t i = 0; i < raw.size(); ++i)
        out[i % loopLen] += raw[i];
    return out;
}

// The level is only lowered, and only when filtering left a peak above peak; it is never raised.
void prepareForCodec(Buffer& b, float cutoffHz, float peak) {
    Svf f;
    for (float v : b)
        f.lp(v, cutoffHz, 0.6f); // warm up on the whole buffer: its end feeds its start
    for (float& v : b)
        v = f.lp(v, cutoffHz, 0.6f);
    float m = 0.0f;
    for (float v : b)
        m = std::max(m, std::fabs(v));
    if (m > peak) normalize(b, peak);
}

bool writeOgg(const std::string& path, const Buffer& pcm, float quality, uint32_t serial) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, FX_RATE, quality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The serial is masked to 31 bits so it fits a non-negative int.
    ogg_stream_init(&os, static_cast<int>(serial & 0x7FFFFFFF));

    bool ok = true;
    // ok is sticky: after one short write, && skips every later fwrite. The encode still runs to
    // the end, so every object is still cleared.
    auto writePage = [&](const ogg_page& og) {
        ok = ok && std::fwrite(og.header, 1, og.header_len, out) == static_cast<size_t>(og.header_len);
        ok = ok && std::fwrite(og.body, 1, og.body_len, out) == static_cast<size_t>(og.body_len);
    };
    ogg_packet head, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &head, &comment, &code);
    ogg_stream_packetin(&os, &head);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    while (ogg_stream_flush(&os, &og) != 0)
        writePage(og);

    const size_t chunk = 4096;
    size_t pos = 0;
    bool fedAll = false;
    bool eos = false;
    // Feeds up to 4096 clamped samples per pass. When none remain, one empty write marks the end
    // of input. The loop ends after that pass, or as soon as a page flagged end-of-stream has been
    // written.
    while (!eos && !fedAll) {
        size_t n = std::min(chunk, pcm.size() - pos);
        if (n > 0) {
            float** in = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                in[0][i] = std::max(-1.0f, std::min(1.0f, pcm[pos + i]));
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        } else {
            vorbis_analysis_wrote(&vd, 0); // end of stream: the encoder flushes its last blocks
            fedAll = true;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    writePage(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    while (ogg_stream_flush(&os, &og) != 0)
        writePage(og);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    ok = (std::fclose(out) == 0) && ok;
    return ok;
}
