#include "web/details_gen.h"

namespace rzy::web {

std::string FileHtml() {
  return "<section id=\"measured\" aria-labelledby=\"measured-title\">\n"
         "<h2 id=\"measured-title\">Measured load</h2>\n"
         "<div id=\"file-controls\"><label for=\"file-input\">Touchstone file (.s1p, .s2p, .ts), or drop it on the "
         "page</label><input id=\"file-input\" type=\"file\" accept=\".s1p,.s2p,.ts,.S1P,.S2P,.TS\">\n"
         "<label id=\"file-port-choice\" hidden>Port <select id=\"file-port\"><option value=\"1\">1 (S11)</option>"
         "<option value=\"2\">2 (S22)</option></select></label>\n"
         "<label><input id=\"file-use-zo\" type=\"checkbox\"> Keep the Zo box (else Zo is the file's R)</label>\n"
         "<p id=\"file-message\" role=\"alert\"></p></div>\n"
         "<div id=\"file-view\" hidden>\n<p id=\"file-summary\"></p>\n"
         "<svg id=\"file-plot\" viewBox=\"0 0 640 264\" role=\"img\" aria-label=\"Return loss and VSWR against "
         "frequency\"></svg>\n"
         "<label for=\"file-slider\">Frequency point</label><input id=\"file-slider\" type=\"range\" min=\"0\" "
         "max=\"0\" value=\"0\" step=\"1\">\n"
         "<button id=\"file-copy\" type=\"button\">Copy the table as CSV</button><span id=\"file-copied\" "
         "role=\"status\"></span>\n"
         "<div id=\"file-table-box\" tabindex=\"0\" role=\"region\" aria-label=\"The file's points\"><table "
         "id=\"file-table\"><thead><tr><th scope=\"col\">Frequency (Hz)</th><th scope=\"col\">|\u0393|</th>"
         "<th scope=\"col\">Angle (\u00b0)</th><th scope=\"col\">R (\u03a9)</th><th scope=\"col\">X (\u03a9)</th>"
         "<th scope=\"col\">Return loss (dB)</th><th scope=\"col\">VSWR</th></tr></thead><tbody></tbody></table></div>\n"
         "</div>\n</section>\n";
}

}  // namespace rzy::web
