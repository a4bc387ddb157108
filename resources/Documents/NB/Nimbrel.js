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
// it. Such a page does not post by itself again. Its post left a mark in
// the tab's session storage: the page says it has sent its grid, and
// Continue goes. Without the mark (the post was made with scripts off) the
// navigation's type (Back or Forward) tells it is shown again: it says so
// and leaves Continue to send the grid should it not have gone, and marks
// itself so, for a reload of it too.
//
// The web grid server answers /jquery.js from Debian's libjs-jquery package;
// without it the closing call cannot run, and the page says so.
(function () {
  "use strict";

  var posted = false;
  // Shown again from the browser's history: it posts only from Continue.
  var heldBack = false;
  var status = null;
  var markName = "nimbrel " + location.pathname;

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

  // The page's mark in the tab's session storage ("posted", "again" or
  // null); a browser that keeps no session storage goes without it.
  function mark() {
    try {
      return sessionStorage.getItem(markName);
    } catch (e) {
      return null;
    }
  }

  function setMark(value) {
    try {
      sessionStorage.setItem(markName, value);
    } catch (e) {
    }
  }

  function shownFromHistory() {
    var entries = window.performance && performance.getEntriesByType ? performance.getEntriesByType("navigation") : [];
    return entries.length > 0 && entries[0].type === "back_forward";
  }

  // A line of its own for what the page says now, in place of the last.
  function tell(text, id) {
    if (!status)
      status = say(text, "status");
    status.className = "nimbrel-status";
    status.textContent = text;
    status.id = id;
  }

  // The page is about to post: the status line, and the mark.
  function posting() {
    posted = true;
    status = say("Sending the grid to the server\u2026", "status");
    setMark("posted");
  }

  // Shown again after its post: no Continue, and words for the participant.
  function sentAlready() {
    posted = true;
    var button = document.getElementById("OK");
    if (button)
      button.style.display = "none";
    tell("This page has sent its grid to the server already: nothing more needs to be sent, and you may close it.",
         "sent");
  }

  // Shown again, whether or not it posted: it waits for Continue.
  function holdBack() {
    heldBack = true;
    setMark("again");
    tell("This page is shown again from the browser's history, so it does not send its grid by itself: it was " +
         "most likely sent before. Press Continue only if it was not.", "again");
  }

  window.doBtn = function (action) {
    whenReady(function () {
      if (posted || heldBack)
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

  // This runs before the closing call's doBtn, which finds the page posted
  // or held back.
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
    if (form) {
      var earlier = mark();
      if (earlier === "posted") {
        sentAlready();
        return;
      }
      if (earlier === "again" || shownFromHistory())
        holdBack();
    }
    if (!window.jQuery)
      say("The script library /jquery.js did not load, so the page cannot send the grid by itself. " +
          "The Tavro web grid server serves it from Debian's libjs-jquery package: install it " +
          "(sudo apt install libjs-jquery), then press Continue.", "problem");
  });
})();
