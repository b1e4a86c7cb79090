import { useNavigationContainerRef } from 'expo-router';
import { useState } from 'react';
import { ScrollView, View } from 'react-native';

import ProfileActions from '@/components/ProfileActions';
import ProfileForm from '@/components/ProfileForm';
import ProfileHeader from '@/components/ProfileHeader';
import { tw } from '@/constants/tw';
import { useLoad } from '@/hooks/useLoad';
import { loadProfile, logOut, updateProfile } from '@/services/profile';

export default function ProfileScreen() {
  const [phoneNumber, setPhoneNumber] = useState('');
  const [fullName, setFullName] = useState('');
  const root = useNavigationContainerRef();
  // Sign-in alone in the root stack: the screens of the learner who left are unmounted, not covered.
  const openSignIn = () => root.resetRoot({ index: 0, routes: [{ name: '(auth)' }] });

  useLoad(undefined, loadProfile, {
    show: ({ profile }) => {
      setPhoneNumber(profile.phoneNumber);
      setFullName(profile.fullName);
    },
    stay: () => {},
  });

  const update = async (name: string, phone: string) => {
    if (await updateProfile(name, phone)) {
      setFullName(name);
      setPhoneNumber(phone);
    }
  };

  // The panel's bottom edge sits 120 above the screen's (over the tab bar) when there is room;
  // in a lower window it follows the form and the screen scrolls, instead of covering "Emeza".
  return (
    <ScrollView style={tw.flex1} contentContainerStyle={[tw.flexGrow, { paddingBottom: 120 }]}>
      <ProfileHeader name={fullName} phoneNumber={phoneNumber} />
      <ProfileForm name={fullName} phoneNumber={phoneNumber} onUpdateProfile={update} />
      <View style={[tw.flex1, tw.justifyEnd]}>
        <ProfileActions onLogout={() => logOut(openSignIn)} />
      </View>
    </ScrollView>
  );
}
