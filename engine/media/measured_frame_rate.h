#pragma once

#include "engine/media/media_info_records.h"

#include <string>

// A picture stream whose file states no frame rate (a Windows Media file of two pictures a second apart
// states only its millisecond time base): left to itself, the encoder would write the pictures at that
// base's rate, a thousand a second, and the output would hold them in a thousandth of the time. Its average
// rate is measured instead: the encoder counts the stream's packets, copying them without decoding, over the
// stream's length (or the file's).

// Sets the first video stream's rate and frame count where the record has pictures without a rate, or with
// only the encoder's guess of one, and a length; leaves the record as it is where the count fails. Where none
// of a Matroska stream's pictures states how long it lasts, the stream lasts as long as the file, and its
// rate, measured by the library too, is measured over that. Of such pictures, and of pictures the library
// finds at a variable rate, sets the rate they come at (CadenceFPS) from their times: where the reader would
// guess a rate of stamps that stray (a phone's picture stamped late, a browser's jittering stamps), or the
// library takes one over the shortest step from one picture to the next; pictures that all come within a
// recorder's jitter of one spacing come at their average rate (FPS). Keeps a bounded part of the times read
// (picture_steps.h), however many pictures the stream holds.
void MeasurePictureRates(const std::string& fileName, const std::string& ffmpegPath, TVideoFileInfo& info);

// A picture stream of a file that holds neither the count of its pictures nor their durations (a Flash
// Video file; a transport or program stream, whose rate the library calls variable whatever its pictures
// do): the library's count is the stream's length times its rate, and its word on the rate says nothing of
// the pictures' times. The pictures are counted as the file holds them instead, the encoder copying the
// stream's packets without decoding them, and their times say whether they follow one another at one
// rate (within a tick of the stream's clock) and which. Reads the whole file: for what the media
// information window shows. Leaves the record as it is where the encoder reads no picture.
void CountHeldPictures(const std::string& fileName, const std::string& ffmpegPath, TVideoFileInfo& info);
