/*
 * Specialises EnumNames for five enums, each as a constexpr table pairing a value with its text.
 * The tables hold data only and are found through the enum type. A specialisation must be declared
 * before its first use, so code that needs these names includes this header first. Static
 * constexpr members are implicitly inline, so many source files can include it. Nothing here
 * compares a table with its enum: a new enumerator without a pair still compiles.
 */
#pragma once
// Names of the tween enums for authored fields ("scaleEase: OutBack", "loopType: Yoyo"); a number is read too,
// as the value's stable number.

#include "engine/content/field_codec.h"
#include "engine/tween/ease.h"
#include "engine/tween/path.h"
#include "engine/tween/tweens.h"

namespace engine {

// Runs in numeric order from Unset at 0 to Custom at 37. Some names depend on more than
// themselves: EaseValue treats Unset as OutQuad, runs Custom linearly until a curve with keys is
// set, and takes the blink count of the flash forms from `overshoot`.
template <>
struct EnumNames<Ease> {
  static constexpr std::pair<Ease, const char*> values[] = {{Ease::Unset, "Unset"},
                                                            {Ease::Linear, "Linear"},
                                                            {Ease::InSine, "InSine"},
                                                            {Ease::OutSine, "OutSine"},
                                                            {Ease::InOutSine, "InOutSine"},
                                                            {Ease::InQuad, "InQuad"},
                                                            {Ease::OutQuad, "OutQuad"},
                                                            {Ease::InOutQuad, "InOutQuad"},
                                                            {Ease::InCubic, "InCubic"},
                                                            {Ease::OutCubic, "OutCubic"},
                                                            {Ease::InOutCubic, "InOutCubic"},
                                                            {Ease::InQuart, "InQuart"},
                                                            {Ease::OutQuart, "OutQuart"},
                                                            {Ease::InOutQuart, "InOutQuart"},
                                                            {Ease::InQuint, "InQuint"},
                                                            {Ease::OutQuint, "OutQuint"},
                                                            {Ease::InOutQuint, "InOutQuint"},
                                                            {Ease::InExpo, "InExpo"},
                                                            {Ease::OutExpo, "OutExpo"},
                                                            {Ease::InOutExpo, "InOutExpo"},
                                                            {Ease::InCirc, "InCirc"},
                                                            {Ease::OutCirc, "OutCirc"},
                                                            {Ease::InOutCirc, "InOutCirc"},
                                                            {Ease::InElastic, "InElastic"},
                                                            {Ease::OutElastic, "OutElastic"},
                                                            {Ease::InOutElastic, "InOutElastic"},
                                                            {Ease::InBack, "InBack"},
                                                            {Ease::OutBack, "OutBack"},
                                                            {Ease::InOutBack, "InOutBack"},
                                                            {Ease::InBounce, "InBounce"},
                                                            {Ease::OutBounce, "OutBounce"},
                                                            {Ease::InOutBounce, "InOutBounce"},
                                                            {Ease::Flash, "Flash"},
                                                            {Ease::InFlash, "InFlash"},
                                                            {Ease::OutFlash, "OutFlash"},
                                                            {Ease::InOutFlash, "InOutFlash"},
                                                            {Ease::Zero, "Zero"},
                                                            {Ease::Custom, "Custom"}};
};

// The strings are independent of the enumerators: renaming LoopType::Yoyo in code leaves the
// authored word "Yoyo" unchanged as long as the literal stays, while editing the literal changes
// the word itself.
template <>
struct EnumNames<LoopType> {
  static constexpr std::pair<LoopType, const char*> values[] = {
      {LoopType::Restart, "Restart"}, {LoopType::Yoyo, "Yoyo"}, {LoopType::Incremental, "Incremental"}};
};

// The array length is deduced from the initialiser, so a new phase needs only its own pair and no
// count to keep in step.
template <>
struct EnumNames<UpdatePhase> {
  static constexpr std::pair<UpdatePhase, const char*> values[] = {{UpdatePhase::Normal, "Normal"},
                                                                   {UpdatePhase::Late, "Late"},
                                                                   {UpdatePhase::Fixed, "Fixed"},
                                                                   {UpdatePhase::Manual, "Manual"}};
};

// Both halves of a pair must change together. LocalAxisAdd paired with "WorldAxisAdd" would still
// compile, and the table would then hold that word for two different modes.
template <>
struct EnumNames<RotateMode> {
  static constexpr std::pair<RotateMode, const char*> values[] = {{RotateMode::Fast, "Fast"},
                                                                  {RotateMode::FastBeyond360, "FastBeyond360"},
                                                                  {RotateMode::WorldAxisAdd, "WorldAxisAdd"},
                                                                  {RotateMode::LocalAxisAdd, "LocalAxisAdd"}};
};

// The literals have static storage, so the pointers in these pairs stay valid for the whole run of
// the program.
template <>
struct EnumNames<PathType> {
  static constexpr std::pair<PathType, const char*> values[] = {
      {PathType::Linear, "Linear"}, {PathType::CatmullRom, "CatmullRom"}, {PathType::CubicBezier, "CubicBezier"}};
};

}  // namespace engine
