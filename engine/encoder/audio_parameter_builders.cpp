// The audio codec and audio parameter groups of the encoder's options.

#include "engine/encoder/audio_bitrates.h"
#include "engine/encoder/encoder_rates.h"
#include "engine/encoder/parameter_builders.h"
#include "engine/kit/engine_utils.h"
#include "engine/kit/shared_tables.h"
#include "engine/media/media_info_records.h"
#include "engine/texts/app_strings.h"

#include "support/number_conversion.h"
#include "support/text_routines.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace {

// cbAudioChannels: Auto, mono, stereo, six channels.
constexpr int32_t ChannelsSix = 3;
constexpr int32_t ChannelCounts[] = {0, 1, 2, 6};

constexpr int32_t DefaultAudioBitrate = 128;
constexpr int32_t MaxAudioBitrateDefault = 320;

// An AVI file states the time of its MP3 sound in blocks of a frame's samples, and a reader counts each
// frame by the bytes it holds, a block for every so many bytes as the frame has samples: a frame larger than
// that (above 8 kbit/s for each kHz of the rate: 320 kbit/s at 32 kHz, 160 at 16 kHz) counts as two, and the
// sound plays twice as long as it is, half of it silence.
constexpr int32_t AviMp3BitsPerSample = 8;

// The MP3 encoder starts its sound with 1,105 samples of its own, which an AVI file cannot state: they play
// before the first sample, and so late the whole sound: 0.14 s at 8 kHz, 0.05 s at 22.05 kHz, 0.035 s at
// 32 kHz, 0.025 s at 44.1 kHz. Sound below 32 kHz is written at 48 or 44.1 kHz, whichever its rate divides,
// so that each of its samples becomes a whole number of them.
constexpr int32_t AviMp3LowestAutoRate = 32000;
constexpr int32_t AviMp3RaisedRates[] = {48000, 44100};

int32_t AviMp3RaisedRate(int32_t source)
{
    for (const int32_t rate : AviMp3RaisedRates)
        if (rate % source == 0)
            return rate;
    return AviMp3RaisedRates[0];
}

// The highest bitrate the encoder takes for the codec at the rate, that the output holds truly.
int32_t MaxHeldAudioBitrate(const std::string& encoder, int32_t samplingRate, bool avi)
{
    const int32_t max = MaxAudioBitrateAt(encoder, samplingRate, MaxAudioBitrateDefault);
    if (!avi || encoder != "libmp3lame")
        return max;
    return std::min(max, AviMp3BitsPerSample * samplingRate / 1000);
}

// The highest bitrate the encoder takes for the codec at the rate the sound is written at, that the output
// holds truly; where that rate is not known (0), the highest at every rate it may write.
int32_t MaxAutoAudioBitrate(const std::string& encoder, int32_t samplingRate, bool avi)
{
    if (samplingRate > 0)
        return MaxHeldAudioBitrate(encoder, samplingRate, avi);
    const TSamplingRates rates = SamplingRatesOf(encoder);
    int32_t max = MaxAudioBitrateDefault;
    const auto lower = [&](int32_t rate) {
        if (rates.Takes(rate))
            max = std::min(max, MaxHeldAudioBitrate(encoder, rate, avi));
    };
    std::for_each(rates.Listed.begin(), rates.Listed.end(), lower);
    if (rates.Listed.empty())
        std::for_each(AudioBitrateSamplingRates.begin(), AudioBitrateSamplingRates.end(), lower);
    return max;
}

} // namespace

std::string TParameterBuilders::GetSelectedAudioCodecStr() const
{
    return AudioEncoderName(Settings.Audio.Codec);
}

std::string TParameterBuilders::AudioEncoderName(int32_t item) const
{
    switch (item) {
    case ItemIndex::AudioCodecAuto:
        return "auto";
    case ItemIndex::AudioCodecMp3:
        return "libmp3lame";
    case ItemIndex::AudioCodecMp2:
        return "mp2";
    case ItemIndex::AudioCodecAc3:
        return "ac3";
    case ItemIndex::AudioCodecAac:
        return Environment.AacEncoder;
    case ItemIndex::AudioCodecWma1:
        return "wmav1";
    case ItemIndex::AudioCodecWma2:
        return "wmav2";
    case ItemIndex::AudioCodecPcm:
        return "pcm_s16le";
    case ItemIndex::AudioCodecCopy:
        return "copy";
    default:
        return "";
    }
}

// The item the automatic one stands for: MP2 in MPEG files, else MP3, or A/52 for more than two channels
// (in the audio track converted or asked for).
int32_t TParameterBuilders::AutoAudioCodecItem() const
{
    if (IsMpg())
        return ItemIndex::AudioCodecMp2;
    const bool sixChannels = Enabled.cbAudioChannels && Settings.Audio.Channels == ChannelsSix;
    return SourceAudio().Channels > 2 || sixChannels ? ItemIndex::AudioCodecAc3 : ItemIndex::AudioCodecMp3;
}

std::string TParameterBuilders::AutoAudioCodecName() const
{
    return AudioEncoderName(AutoAudioCodecItem());
}

// The item of the codec that encodes: the automatic item's choice, MP3 for an unknown item.
int32_t TParameterBuilders::EncodingAudioCodecItem() const
{
    const int32_t codec = Settings.Audio.Codec;
    if (codec == ItemIndex::AudioCodecAuto)
        return AutoAudioCodecItem();
    return AudioEncoderName(codec).empty() ? ItemIndex::AudioCodecMp3 : codec;
}

// Choices the encoder can only fail on are refused: audio the output file cannot hold (chosen, or copied from
// the input as it is), six channels for a codec of two at most.
bool TParameterBuilders::AcceptsAudioChoice(TBuiltParams& result) const
{
    if (!Enabled.cbAudioCodec)
        return true;
    const int32_t codec = EncodingAudioCodecItem();
    if (IsMpg() && (codec == ItemIndex::AudioCodecAac || codec == ItemIndex::AudioCodecWma1 ||
                    codec == ItemIndex::AudioCodecWma2 || codec == ItemIndex::AudioCodecPcm)) {
        result = Refuse(&TMainModuleStrings::AudioCodecNotInMpg, std::string(AudioCodecNames[codec]));
        return false;
    }
    if (codec == ItemIndex::AudioCodecCopy && Media.NumberOfAudioStreams > 0 &&
        !HoldsAudioAsItIs(SourceAudio().CodecFF)) {
        result = Refuse(IsMpg() ? &TMainModuleStrings::AudioCodecNotInMpg
                                : &TMainModuleStrings::AudioCodecNotInAvi,
                        std::string(AudioCodecNames[codec]) + " (" + SourceAudio().CodecFF + ")");
        return false;
    }
    if (codec == ItemIndex::AudioCodecCopy && CopiesAacFromAviIntoAvi()) {
        result = Refuse(&TMainModuleStrings::AudioCopyFromAviNotInAvi,
                        std::string(AudioCodecNames[codec]) + " (" + SourceAudio().CodecFF + ")");
        return false;
    }
    if (Enabled.cbAudioChannels && Settings.Audio.Channels == ChannelsSix && IsStereoOnly(codec)) {
        result = Refuse(&TMainModuleStrings::AudioCodecStereoOnly, IntToString(ChannelCounts[ChannelsSix]),
                        std::string(AudioCodecNames[codec]));
        return false;
    }
    return true;
}

// The audio the output file holds as it is, by the encoder's name of the codec: an MPEG program stream
// its few, an AVI file those with a format tag of their own in its audio description (Vorbis gets only a
// makeshift one, with a packet per sample) that the encoder times right there (its header for IMA and MS
// ADPCM times each block short, so that players play the sound faster, or longer than the pictures). An
// unknown codec is left to the encoder.
bool TParameterBuilders::HoldsAudioAsItIs(const std::string& codecName) const
{
    static constexpr std::string_view InMpg[] = {"mp1", "mp2", "mp3", "ac3", "dts", "pcm_dvd", "pcm_s16be"};
    static constexpr std::string_view InAvi[] = {
        "mp1",       "mp2",       "mp3",       "ac3",      "dts",       "aac",    "pcm_u8", "pcm_s16le",
        "pcm_s24le", "pcm_s32le", "pcm_f32le", "pcm_alaw", "pcm_mulaw", "gsm_ms", "wmav1",  "wmav2"};
    const auto holds = [&codecName](const auto& held) {
        return std::find(std::begin(held), std::end(held), codecName) != std::end(held);
    };
    return codecName.empty() || (IsMpg() ? holds(InMpg) : holds(InAvi));
}

// The encoder copies AAC from an AVI file, which states no frame size for it, into another as if each packet
// were a fixed number of bytes: every packet of the output then carries time 0, and players play a part of
// the sound. From other files it copies whole.
bool TParameterBuilders::CopiesAacFromAviIntoAvi() const
{
    return !IsMpg() && Media.NumberOfAudioStreams > 0 && SourceAudio().CodecFF == "aac" &&
           Media.Demuxer == "avi";
}

bool TParameterBuilders::IsStereoOnly(int32_t codec)
{
    return codec == ItemIndex::AudioCodecMp3 || codec == ItemIndex::AudioCodecMp2 ||
           codec == ItemIndex::AudioCodecWma1 || codec == ItemIndex::AudioCodecWma2;
}

TParamList TParameterBuilders::GetAudioCodecStr() const
{
    // Tracks that hold nothing are no sound to keep, whatever the form.
    if (HoldsOnlyEmptySound())
        return {"-an"};
    // A DVD target brings its own audio codec.
    if (IsMpg() && !IsMpgCustom(Settings))
        return {};
    if (!KeepsAudio())
        return {"-an"};
    if (Settings.Audio.Codec == ItemIndex::AudioCodecAuto)
        return {"-c:a", AutoAudioCodecName()};
    const std::string codec = GetSelectedAudioCodecStr();
    return {"-c:a", codec.empty() ? "libmp3lame" : codec};
}

TBuiltParams TParameterBuilders::GetAudioParamsStr() const
{
    TBuiltParams result;
    // The sound settings of a file without sound apply to nothing, and are neither given nor checked.
    if (!KeepsAudio() || HasNoSound() || !AcceptsAudioChoice(result))
        return result;
    if (Enabled.cbAudioBitrate && !AddAudioBitrate(result))
        return result;
    if (Enabled.cbAudioSampling && !AddAudioSampling(result))
        return result;
    if (Enabled.cbAudioChannels)
        AddAudioChannels(result.Params);
    // A copied stream is not filtered.
    if (Settings.Audio.Codec == ItemIndex::AudioCodecCopy)
        return result;
    // The samples are kept at their times from the output's start: silence fills a pause or a late start, and
    // samples are dropped where they would play over the ones before, once they run more than a tenth of a
    // second off their times. The encoder's own "-async 1" did so before its version 7, which takes the
    // option and ignores it: the sound then closes up its pauses and plays early after each.
    std::string filters = FirstSamplesPlaced() + "aresample=async=1:first_pts=0";
    // Sound whose clock jumps is laid end to end, as its pictures are: each sample after the one before, from
    // the first one's time.
    if (Media.ClockJumps)
        filters += ",asetpts=N/SR/TB+STARTPTS";
    const int32_t volume = Settings.Audio.Volume;
    if (Enabled.tbAudioVolume && volume != 100)
        filters += ",volume=" + VolumeToStr(volume);
    result.Params.insert(result.Params.end(), {"-af", filters});
    return result;
}

// The first samples are laid where they belong where the file stamps them elsewhere (an MP4 file's priming
// without an edit list, mkvmerge's laced Vorbis): the sync pads the start up to them.
std::string TParameterBuilders::FirstSamplesPlaced() const
{
    const std::optional<double> late = SourceAudio().FirstSamplesLate;
    if (!late || ChosenAudioTrack() > 1)
        return "";
    return "asetpts=if(eq(N\\,0)\\,PTS" + std::string(*late < 0 ? "-" : "+") +
           FloatToFixedStr(std::abs(*late), 6) + "/TB\\,PTS),";
}

bool TParameterBuilders::AddAudioBitrate(TBuiltParams& result) const
{
    const int32_t codec = Settings.Audio.Codec;
    const ComboText& bitrate = Settings.Audio.Bitrate;
    // WMA 2, PCM and a copied stream get no bitrate, whatever the list says.
    if (codec > ItemIndex::AudioCodecWma1)
        return true;
    int32_t kbits = 0;
    if (bitrate.Auto) {
        const std::string codecName =
            codec == ItemIndex::AudioCodecAuto ? AutoAudioCodecName() : GetSelectedAudioCodecStr();
        // The highest the encoder takes at the rate the sound is written at and the output holds truly,
        // which the lowest automatic bitrate must not pass either.
        const int32_t max = MaxAutoAudioBitrate(codecName, OutputSamplingRate(codecName), !IsMpg());
        kbits = RoundAudioBitrate(SourceAudio().Bitrate, DefaultAudioBitrate, MinAudioBitrate, max);
        if (kbits == 0)
            kbits = DefaultAudioBitrate;
        kbits = std::min(kbits, max);
    } else if (!TryStringToInt(Trim(bitrate.Text), kbits)) {
        result = Refuse(&TMainModuleStrings::AudioBitrateMustBeInteger, bitrate.Text);
        return false;
    }
    result.Params.insert(result.Params.end(), {"-b:a", IntToString(kbits) + "k"});
    return true;
}

// The rate the output's sound is written at: the rate chosen, or else the source's where the encoder takes
// it and the nearest it takes otherwise (MP2 writes sound of 8 kHz at 16 kHz); 0 where the source's rate is
// unknown.
int32_t TParameterBuilders::OutputSamplingRate(const std::string& encoder) const
{
    int32_t chosen = 0;
    if (Enabled.cbAudioSampling && !Settings.Audio.Sampling.Auto &&
        TryStringToInt(Trim(Settings.Audio.Sampling.Text), chosen) && chosen > 0)
        return chosen;
    return AutoSamplingRate(encoder);
}

// The rate the encoder writes the sound at where the rate is Auto: the source's where it takes it, the
// nearest it takes otherwise, and MP3 in AVI no lower than the rate its start lasts unnoticed at; 0 where the
// source's rate is unknown.
int32_t TParameterBuilders::AutoSamplingRate(const std::string& encoder) const
{
    const int32_t source = SourceAudio().SamplingRate;
    if (!IsMpg() && encoder == "libmp3lame" && source > 0 && source < AviMp3LowestAutoRate)
        return AviMp3RaisedRate(source);
    return SamplingRatesOf(encoder).Nearest(source);
}

bool TParameterBuilders::AddAudioSampling(TBuiltParams& result) const
{
    const ComboText& sampling = Settings.Audio.Sampling;
    if (sampling.Auto) {
        AddAutoAudioSampling(result.Params);
        return true;
    }
    int32_t hertz = 0;
    if (!TryStringToInt(Trim(sampling.Text), hertz)) {
        result = Refuse(&TMainModuleStrings::AudioSamplingMustBeInteger, sampling.Text);
        return false;
    }
    if (hertz <= 0) {
        result = Refuse(&TMainModuleStrings::AudioSamplingMustBePositive, sampling.Text);
        return false;
    }
    const int32_t codec = EncodingAudioCodecItem();
    if (const TSamplingRates rates = SamplingRatesOf(AudioEncoderName(codec));
        codec != ItemIndex::AudioCodecCopy && !rates.Takes(hertz)) {
        result = Refuse(&TMainModuleStrings::AudioSamplingNotForCodec, sampling.Text,
                        std::string(AudioCodecNames[codec]) + ": " + rates.Text());
        return false;
    }
    if (Settings.Audio.Codec < ItemIndex::AudioCodecCopy)
        result.Params.insert(result.Params.end(), {"-ar", IntToString(hertz)});
    return true;
}

// The encoders of MP3, MP2 and A/52 write sound of a rate they do not take at the nearest one they take;
// those of WMA, which list no rates, fail on a rate above their highest: they are given the nearest they
// take. MP3 in AVI of a low rate is given the higher rate it is written at.
void TParameterBuilders::AddAutoAudioSampling(TParamList& params) const
{
    const int32_t codec = EncodingAudioCodecItem();
    const std::string encoder = AudioEncoderName(codec);
    const int32_t source = SourceAudio().SamplingRate;
    const TSamplingRates rates = SamplingRatesOf(encoder);
    const int32_t rate = AutoSamplingRate(encoder);
    if (codec != ItemIndex::AudioCodecCopy && source > 0 && rate != source &&
        (rates.Listed.empty() || rate != rates.Nearest(source)))
        params.insert(params.end(), {"-ar", IntToString(rate)});
}

void TParameterBuilders::AddAudioChannels(TParamList& params) const
{
    const int32_t channels = Settings.Audio.Channels;
    if (channels > 0 && channels <= ChannelsSix) {
        params.insert(params.end(), {"-ac", IntToString(ChannelCounts[channels])});
        return;
    }
    if (IsMpg()) {
        params.insert(params.end(), {"-ac", "2"});
        return;
    }
    // These encoders take at most two channels: a richer track is mixed down.
    if (IsStereoOnly(Settings.Audio.Codec) && Media.NumberOfAudioStreams > 0 && SourceAudio().Channels > 2)
        params.insert(params.end(), {"-ac", "2"});
}

// The audio track the track list chose (1 for the file's first audio stream), or 0 for the automatic
// item and for a track the file does not have.
int32_t TParameterBuilders::ChosenAudioTrack() const
{
    const int32_t track = Enabled.cbAudioTrackNo ? Settings.Advanced.AudioTrackNo : 0;
    if (track < 1 || static_cast<size_t>(track) > AudioStreamSlotCount(Media))
        return 0;
    return track;
}

const TAudioStreamInfo& TParameterBuilders::SourceAudio() const
{
    const int32_t track = ChosenAudioTrack();
    return Media.AudioStreams[track > 0 ? track - 1 : 0];
}

TParamList TParameterBuilders::GetMapParams() const
{
    const int32_t track = ChosenAudioTrack();
    if (track == 0)
        return GetFirstTracksMap();
    TParamList params;
    if (KeepsVideo() && Media.NumberOfVideoStreams > 0)
        params.insert(params.end(), {"-map", "0:" + IntToString(Media.VideoStreams[0].StreamIndex)});
    params.insert(params.end(), {"-map", "0:" + IntToString(Media.AudioStreams[track - 1].StreamIndex)});
    return params;
}

// Left to itself the encoder would take the audio stream with the most channels and the largest picture.
// The automatic item is the first audio track, with the first video stream that is a picture of its own
// (no cover or thumbnail); both optional, so that a file without audio or without video converts as before.
// A track that holds nothing is never mapped: the encoder would stop at it.
TParamList TParameterBuilders::GetFirstTracksMap() const
{
    if (!KeepsAudio())
        return {};
    TParamList params;
    if (KeepsVideo())
        params.insert(params.end(), {"-map", "0:V:0?"});
    if (Media.NumberOfEmptyAudioStreams == 0)
        params.insert(params.end(), {"-map", "0:a:0?"});
    else if (Media.NumberOfAudioStreams > 0)
        params.insert(params.end(), {"-map", "0:" + IntToString(Media.AudioStreams[0].StreamIndex)});
    return params;
}
