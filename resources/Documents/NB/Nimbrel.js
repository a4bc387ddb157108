// The page script of the web grid page that Tavro writes when a grid
// window's web button is clicked. That page carries the whole grid as hidden
// fields of its form "grid" and ends with
//
//   $(document).ready(doBtn('<the button's label>'));
//
// doBtn puts the label into the form as the field "NimbrelAction" and posts
// the form, once, to the page's handler ("Tavrola" below the page's base
// address, /Nimbrel/), where the server script takes the grid over. The
// page's Continue button submits the form with the action "OK" for a browser
// that did not post by itself (scripts off, or the library missing); once
// the page has posted, pressing it posts nothing more.
//
// The server answers the post with a redirect to the page that thanks the
// participant. A browser that keeps this page in its history (after a post
// by Continue; some keep it after a post during the load too) leads Back
// from there to this page again, loaded anew when it kept no live copy of
// it. Such a page has posted already: it says so and posts nothing, neither
// by itself nor from Continue. It knows from the navigation's type (Back or
// Forward) and from a mark that the post leaves in the tab's session
// storage, which a reload of the page shown again also finds.
//
// The web grid server answers /jquery.js from Debian's libjs-jquery package;
// without it the closing call cannot run, and the page says so.
(function () {
  "use strict";

  var posted = false;
  var status = null;
  var postedMark = "nimbrel-posted " + location.pathname;

  function whenReady(run) {
    if (document.readyState === "loading")
      document.addEventListener("DOMContentLoaded", run);
    else
      run();
  }

  function say(text, kind) {
    var line = document.createElement("p");
    line.className = "nimbrel-" + kind;
    line.textContent = text;
    document.body.appendChild(line);
    return line;
  }

  // The mark for the page shown again; a browser that keeps no session
  // storage goes without it.
  function markPosted() {
    try {
      sessionStorage.setItem(postedMark, "1");
    } catch (e) {
    }
  }

  // The page is about to post: the status line, and the mark.
  function posting() {
    posted = true;
    status = say("Sending the grid to the server\u2026", "status");
    markPosted();
  }

  function postedBefore() {
    try {
      if (sessionStorage.getItem(postedMark) === "1")
        return true;
    } catch (e) {
    }
    var entries = window.performance && performance.getEntriesByType ? performance.getEntriesByType("navigation") : [];
    return entries.length > 0 && entries[0].type === "back_forward";
  }

  // Shown again after its post: no Continue, and words for the participant.
  // The mark stays for a reload of the page (a post by Continue with scripts
  // off left none).
  function sentAlready() {
    posted = true;
    markPosted();
    var button = document.getElementById("OK");
    if (button)
      button.style.display = "none";
    var text = "This page has sent its grid to the server already: nothing more needs to be sent, " +
               "and you may close it.";
    if (status) {
      status.className = "nimbrel-status";
      status.textContent = text;
    } else {
      status = say(text, "status");
    }
    status.id = "sent";
  }

  window.doBtn = function (action) {
    whenReady(function () {
      if (posted)
        return;
      var form = document.forms.grid;
      if (!form) {
        say("This page holds no grid to send.", "problem");
        return;
      }
      var field = form.elements.NimbrelAction;
      if (!field) {
        field = document.createElement("input");
        field.type = "hidden";
        field.name = "NimbrelAction";
        form.appendChild(field);
      }
      field.value = String(action);
      posting();
      form.submit();
    });
  };

  // A page the browser kept whole and shows again from its history runs no
  // script anew: it has posted, and says so in place of "Sending".
  window.addEventListener("pageshow", function (event) {
    if (event.persisted && posted)
      sentAlready();
  });

  // This runs before the closing call's doBtn, which finds the page posted.
  whenReady(function () {
    var form = document.forms.grid;
    if (form)
      form.addEventListener("submit", function (event) {
        if (posted) {
          event.preventDefault();
          return;
        }
        posting();
      });
    if (form && postedBefore()) {
      sentAlready();
      return;
    }
    if (!window.jQuery)
      say("The script library /jquery.js did not load, so the page cannot send the grid by itself. " +
          "The Tavro web grid server serves it from Debian's libjs-jquery package: install it " +
          "(sudo apt install libjs-jquery), then press Continue.", "problem");
  });
})();
