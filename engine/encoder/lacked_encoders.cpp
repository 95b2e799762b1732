#include "engine/encoder/lacked_encoders.h"

#include "engine/kit/prepare_lang_str.h"
#include "engine/kit/shared_tables.h"
#include "engine/media/media_info_records.h"
#include "engine/texts/app_strings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// The encoder a codec group names ("libxvid" of "-c:v libxvid"); empty where it names none, or copies.
std::string EncoderOf(const TParamList& group)
{
    if (group.size() != 2 || !group[0].starts_with("-c:") || group[1] == "copy")
        return "";
    return group[1];
}

// The name of an item of the list; empty for an item the list does not have.
template <size_t Count>
std::string_view ItemName(const std::array<std::string_view, Count>& names, int32_t item)
{
    return item >= 0 && static_cast<size_t>(item) < Count ? names[static_cast<size_t>(item)] : "";
}

// A codec list of the settings: its items, how one is chosen, the group that names an item's encoder, the
// list's names, and the warning that names a codec of it.
struct TCodecList
{
    std::vector<int32_t> Items;
    std::function<void(EncoderSettings&, int32_t)> Choose;
    std::function<TParamList(const TParameterBuilders&)> Group;
    std::function<std::string_view(int32_t)> Name;
    std::string TMainModuleStrings::*Warning;
};

TCodecList VideoCodecs()
{
    TCodecList list{{},
                    [](EncoderSettings& s, int32_t item) { s.Avi.Codec = item; },
                    [](const TParameterBuilders& builders) { return builders.GetVideoCodecStr(); },
                    [](int32_t item) { return ItemName(VideoCodecNames, item); },
                    &TMainModuleStrings::VideoCodecNotInFFmpeg};
    for (int32_t item = 0; item < ItemIndex::AviCodecCopy; ++item)
        list.Items.push_back(item);
    return list;
}

TCodecList AudioCodecs(const EncoderSettings& settings)
{
    TCodecList list{{ItemIndex::AudioCodecMp3, ItemIndex::AudioCodecMp2, ItemIndex::AudioCodecAc3},
                    [](EncoderSettings& s, int32_t item) { s.Audio.Codec = item; },
                    [](const TParameterBuilders& builders) { return builders.GetAudioCodecStr(); },
                    [](int32_t item) { return ItemName(AudioCodecNames, item); },
                    &TMainModuleStrings::AudioCodecNotInFFmpeg};
    // An MPG file holds only those.
    if (settings.OutputFormat != ofMpg)
        list.Items.insert(list.Items.end(), {ItemIndex::AudioCodecAac, ItemIndex::AudioCodecWma1,
                                             ItemIndex::AudioCodecWma2, ItemIndex::AudioCodecPcm});
    return list;
}

// The warning that names the chosen item of the list and its encoder, with the items whose encoder the build
// has.
std::string Warning(const TCodecList& list, int32_t chosen, const EncoderSettings& settings,
                    const TBuilderEnvironment& environment, const std::set<std::string>& encoders,
                    const std::string& encoder, const TMainModuleStrings& strings)
{
    const TVideoFileInfo noFile{};
    std::string had;
    for (const int32_t item : list.Items) {
        EncoderSettings other = settings;
        list.Choose(other, item);
        if (encoders.contains(EncoderOf(list.Group(TParameterBuilders(other, noFile, environment)))))
            had += (had.empty() ? "" : ", ") + std::string(list.Name(item));
    }
    return PrepareLangStr(strings.*list.Warning, std::string(list.Name(chosen)) + " (" + encoder + ")", had);
}

} // namespace

TEncoderParams ChosenCodecs(const EncoderSettings& settings, const TBuilderEnvironment& environment)
{
    const TVideoFileInfo noFile{};
    const TParameterBuilders builders(settings, noFile, environment);
    TEncoderParams params;
    params.VideoCodec = builders.GetVideoCodecStr();
    params.AudioCodec = builders.GetAudioCodecStr();
    return params;
}

std::optional<std::string> LackedEncoderWarning(const EncoderSettings& settings, const TEncoderParams& params,
                                                const TBuilderEnvironment& environment,
                                                const std::set<std::string>& encoders,
                                                const TMainModuleStrings& strings)
{
    if (encoders.empty())
        return std::nullopt;
    // A codec the builders name is one of their lists'.
    if (const std::string video = EncoderOf(params.VideoCodec);
        settings.OutputFormat != ofMpg && !video.empty() && !encoders.contains(video))
        return Warning(VideoCodecs(), settings.Avi.Codec, settings, environment, encoders, video, strings);
    if (const std::string audio = EncoderOf(params.AudioCodec); !audio.empty() && !encoders.contains(audio))
        return Warning(AudioCodecs(settings), settings.Audio.Codec, settings, environment, encoders, audio,
                       strings);
    return std::nullopt;
}
