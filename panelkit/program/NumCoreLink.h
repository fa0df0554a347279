/*
 * Passes each EngineLink call straight to a shared numcore::NumCore, so code that knows only the
 * interface can drive the real engine. The adapter stores no settings of its own and adds no
 * checks or ordering; callers decide when bLoad runs relative to the setters.
 */
#pragma once
// The program's number engine behind the start-up's engine seam.
#include <memory>

#include "numcore/engine/NumCore.h"
#include "panelkit/program/EngineLink.h"

namespace tallixp {

class NumCoreLink : public EngineLink {
public:
    // Shares ownership with Global::Func. The core must not be null, because every method
    // dereferences it.
    explicit NumCoreLink(std::shared_ptr<numcore::NumCore> core) : core_(std::move(core)) {}

    void ConvertCache(bool v) override { core_->ConvertCache(v); }
    void ProcessorUsing(std::int32_t v) override { core_->ProcessorUsing(v); }
    void DelMoreExist(bool v) override { core_->DelMoreExist(v); }
    void DelMoreMuch(std::int32_t v) override { core_->DelMoreMuch(v); }
    void DelMoreStep(std::int32_t v) override { core_->DelMoreStep(v); }
    // The cast does not check the range, so the caller must pass a number that fnNumberType
    // defines.
    void NumberType(std::int32_t v) override { core_->NumberType(static_cast<numcore::fnNumberType>(v)); }
    void PiValue(const std::string& v) override { core_->PiValue(v); }
    void RadExact(std::int32_t v) override { core_->RadExact(v); }
    void LogrExact(std::int32_t v) override { core_->LogrExact(v); }
    void DevExact(std::int32_t v) override { core_->DevExact(v); }
    void ExpValue(const std::string& v) override { core_->ExpValue(v); }
    void UpdateSummIndex(std::int32_t v) override { core_->UpdateSummIndex(v); }
    void UpdateMultiIndex(std::int32_t v) override { core_->UpdateMultiIndex(v); }
    void bLoad() override { core_->bLoad(); }
    void WriteRunHistory(bool v) override { core_->WriteRunHistory(v); }
    void InitSettings() override { core_->InitSettings(); }

private:
    std::shared_ptr<numcore::NumCore> core_;
};

}  // namespace tallixp
