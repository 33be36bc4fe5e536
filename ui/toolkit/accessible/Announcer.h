#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace kalvora::toolkit {

// Makes the kernel's announcements (Announcements) heard: the message names each control shown
// as a screen reader names it, followed by what it shows ("Zakat Anda per Bulan 100,000.00"; a
// caption is its own text), in sentences, and goes out as a notification (Notify).
// Call once a QApplication exists; later calls do nothing.
void InstallAnnouncer();

// The message that announces the controls shown; empty when none of them shows a text.
QString AnnouncementOf(const std::vector<QWidget*>& shown);

}  // namespace kalvora::toolkit
