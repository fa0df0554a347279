#pragma once
// One graph of a field: the formula with its ordinate ("y=", "x=" or "z="), argument range,
// sampling steps, scales, colour and, for surfaces, three view angles. Numbers stay texts as
// typed; the plotting converts them when it samples.
#include <cstdint>
#include <memory>
#include <string>

#include "components/rozovez/model/Position3D.h"

namespace rozovez {

class GraphSettings {
public:
    const std::string& Ordinate() const { return ordinate_; }
    void Ordinate(std::string value) { ordinate_ = std::move(value); }
    // Made on first read; assigning shares the object given.
    const std::shared_ptr<Position3D>& BeginCoord();
    void BeginCoord(std::shared_ptr<Position3D> value) { beginCoord_ = std::move(value); }
    const std::shared_ptr<Position3D>& EndCoord();
    void EndCoord(std::shared_ptr<Position3D> value) { endCoord_ = std::move(value); }
    // Picture units per field unit along x, set when the graph is selected.
    const std::string& IScale() const { return iScale_; }
    void IScale(std::string value) { iScale_ = std::move(value); }
    std::int32_t ForeColor() const { return foreColor_; }
    void ForeColor(std::int32_t value) { foreColor_ = value; }
    const std::string& TextFormula() const { return textFormula_; }
    void TextFormula(std::string value) { textFormula_ = std::move(value); }
    const std::string& YScale() const { return yScale_; }
    void YScale(std::string value) { yScale_ = std::move(value); }
    const std::string& IStepY() const { return iStepY_; }
    void IStepY(std::string value) { iStepY_ = std::move(value); }
    float Rotate() const { return rotate_; }
    void Rotate(float value) { rotate_ = value; }
    float Tilt() const { return tilt_; }
    void Tilt(float value) { tilt_ = value; }
    float RotateY() const { return rotateY_; }
    void RotateY(float value) { rotateY_ = value; }
    const std::shared_ptr<Position3D>& Trace();
    void Trace(std::shared_ptr<Position3D> value) { trace_ = std::move(value); }

private:
    std::string ordinate_;
    std::shared_ptr<Position3D> beginCoord_;
    std::shared_ptr<Position3D> endCoord_;
    std::string iScale_;
    std::int32_t foreColor_ = 0;
    std::string textFormula_;
    std::string yScale_;
    std::string iStepY_;
    float rotate_ = 0;
    float tilt_ = 0;
    float rotateY_ = 0;
    std::shared_ptr<Position3D> trace_;
};

}  // namespace rozovez
