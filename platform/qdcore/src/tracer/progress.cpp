// The progress display of long runs, shown on the platform context's progress meter.
#include <algorithm>

#include "../ComObject.h"
#include "kytyp/IKyContext.h"
#include "qdcore/QDTracer.h"

namespace {

class Progress : public qd::ComObject<IMProgress, IID_IMProgress> {
public:
  explicit Progress(IKyProgressMeter* meter) : m_meter(meter) {}
  ~Progress() override { End(); }

  void SetTitle(const wchar_t* title) override {
    if (!m_meter || m_ended) return;
    if (!m_open) {
      m_open = SUCCEEDED(m_meter->open(title ? title : L""));
      if (m_open) m_meter->setRange(0, 100);
      return;
    }
    m_meter->setText(title ? title : L"");
  }
  void SetRange(int low, int high) override {
    m_low = std::clamp(low, 0, 100);
    m_high = std::clamp(high, m_low, 100);
    show(m_low);
  }
  void SetPos(int percent) override {
    const int p = std::clamp(percent, 0, 100);
    show(m_low + (m_high - m_low) * p / 100);
  }
  int GetPos() const override { return m_pos; }
  bool IsCancelled() override { return m_meter && m_open && !m_ended && m_meter->isCancelled(); }
  void End() override {
    if (m_meter && m_open && !m_ended) m_meter->close();
    m_ended = true;
  }

private:
  void show(int overall) {
    m_pos = overall;
    if (!m_meter || m_ended) return;
    // A run that never named itself still shows where it is.
    if (!m_open) SetTitle(L"");
    if (m_open) m_meter->setPosition(overall);
  }

  IKyProgressMeter* m_meter;
  bool m_open = false;
  bool m_ended = false;
  int m_low = 0;
  int m_high = 100;
  int m_pos = 0;
};

}  // namespace

IMProgress* CreateAcadProgress() {
  IKyProgressMeter* meter = gpKyContext ? gpKyContext->getProgress() : nullptr;
  if (!meter) return nullptr;
  return new Progress(meter);
}
